#include "platform/core/BixDebug.h"

#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/device/Keyboard.h"

namespace Vorsa::Framework::Managers {

void BixDebug::Log(std::string logString) {
    // Only an overlay placed in a scene shows lines: one made on demand would have no view.
    if (BixDebug* overlay = instance.get()) {
        overlay->AddLine(std::move(logString));
    }
}

void BixDebug::ResetRunState() {
    ResetRegistration();
}

engine::SceneObject* BixDebug::GetNewText(std::string text) {
    BixDebug* overlay = instance.get();
    engine::Engine* world = engine::Engine::tryCurrent();
    if (!overlay || !world || overlay->deugTextPrefab.empty() ||
        !world->hasTemplate(overlay->deugTextPrefab)) {
        return nullptr;
    }
    engine::SceneObject* line = world->instantiate(overlay->deugTextPrefab);
    if (line) {
        if (auto* label = line->getComponentInChildren<engine::ui::Text>(true)) {
            label->setText(std::move(text));
        }
    }
    return line;
}

void BixDebug::AddLine(std::string text) {
    // The list keeps the first maxLines lines of the run: a line beyond them is not added.
    if (static_cast<std::int64_t>(lines_.size()) >= static_cast<std::int64_t>(maxLines)) {
        return;
    }
    if (engine::SceneObject* parent = content.get()) {
        if (engine::SceneObject* line = GetNewText(text)) {
            line->setParent(parent, false);
            line->setLocalScale({1.0f, 1.0f, 1.0f});
            line->setAsLastSibling();
        }
    }
    lines_.push_back(std::move(text));
}

void BixDebug::onStart() {
    ApplyVisibility();
}

void BixDebug::onUpdate() {
    if (engine::Keyboard::current().releasedThisFrame(engine::Key::UpArrow)) {
        visible = !visible;
        ApplyVisibility();
    }
}

void BixDebug::ApplyVisibility() {
    if (engine::SceneObject* view = scrollView.get()) {
        view->setActive(visible);
    }
}

}  // namespace Vorsa::Framework::Managers
