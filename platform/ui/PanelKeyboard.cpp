// Tab, Return and Escape on the panel in front.
#include "platform/ui/PanelKeyboard.h"

#include "engine/core/Engine.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/InputField.h"
#include "platform/ui/PanelBase.h"

#include <algorithm>
#include <vector>

namespace Vorsa::Framework::UI {
namespace {

// Shown panels at or under object, in drawing order.
void CollectShownPanels(const engine::SceneObject& object, std::vector<PanelBase*>& found) {
    // An inactive object hides everything below it, so its whole branch is left out.
    if (!object.activeInHierarchy()) {
        return;
    }
    // An object's own panels come before those of its children, and later children after earlier
    // ones, so the last one found is the one in front.
    for (PanelBase* panel : object.getComponents<PanelBase>()) {
        if (panel->IsShown() && panel->TakesKeys()) {
            found.push_back(panel);
        }
    }
    for (const engine::SceneObject* child : object.children()) {
        CollectShownPanels(*child, found);
    }
}

// Gathers the usable fields at or under the object, parents before children and children in order;
// this is the order in which Tab moves through them.
void CollectFields(const engine::SceneObject& object, std::vector<engine::ui::InputField*>& found) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (engine::ui::InputField* field : object.getComponents<engine::ui::InputField>()) {
        if (field->isInteractable()) {
            found.push_back(field);
        }
    }
    for (const engine::SceneObject* child : object.children()) {
        CollectFields(*child, found);
    }
}

}  // namespace

// Searches the tree afresh at each call, so no list of open panels has to be kept; null when no
// shown panel takes keys.
PanelBase* PanelKeyboard::FrontPanel() const {
    std::vector<PanelBase*> shown;
    CollectShownPanels(object(), shown);
    return shown.empty() ? nullptr : shown.back();
}

void PanelKeyboard::onUpdate() {
    const engine::Keyboard& keys = engine::Engine::current().keyboard();
    const bool tab = keys.pressedThisFrame(engine::Key::Tab);
    const bool submit = keys.pressedThisFrame(engine::Key::Return);
    const bool escape = keys.pressedThisFrame(engine::Key::Escape);
    if (!tab && !submit && !escape) {
        return;
    }
    // Found once for all three keys, so that keys pressed in the same frame act on the same panel
    // even if the first of them changes what is shown.
    PanelBase* front = FrontPanel();
    if (!front) {
        return;
    }
    if (tab) {
        FocusNextField(*front);
    }
    if (submit) {
        Press(front->mainButton);
    }
    if (escape) {
        Press(front->escapeButton);
    }
}

// With three fields, Tab goes from the first to the second and from the third back to the first;
// with none focused it starts at the first. A panel without usable fields ignores the key.
void PanelKeyboard::FocusNextField(PanelBase& panel) {
    std::vector<engine::ui::InputField*> fields;
    CollectFields(panel.object(), fields);
    if (fields.empty()) {
        return;
    }
    const auto focused = std::find_if(fields.begin(), fields.end(),
                                      [](const engine::ui::InputField* field) { return field->isFocused(); });
    const auto next =
        focused == fields.end() || std::next(focused) == fields.end() ? fields.begin() : std::next(focused);
    (*next)->activate();
}

// Goes through the button's own click handler, so a key does what a tap on the button does; an
// absent or disabled button is left alone.
void PanelKeyboard::Press(const engine::Ref<engine::ui::Button>& button) {
    engine::ui::Button* shown = button.get();
    if (shown && shown->isInteractable()) {
        shown->onPointerClick({});
    }
}

}  // namespace Vorsa::Framework::UI
