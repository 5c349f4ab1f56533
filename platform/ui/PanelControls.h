// Small null-safe reads and writes of the controls that panels hold through weak handles, and the
// alert panel of the UI root; shared by the log-in, deletion, registration and recovery panels.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/BixAppUI.h"

#include <string>

namespace Vorsa::Framework::UI {

// True when the field exists and holds some text.
inline bool HasText(const engine::Ref<engine::ui::InputField>& field) {
    const engine::ui::InputField* input = field.get();
    return input && !input->text().empty();
}

// The field's text, or "" when the field is gone.
inline std::string TextOf(const engine::Ref<engine::ui::InputField>& field) {
    const engine::ui::InputField* input = field.get();
    return input ? input->text() : std::string();
}

// Shows or hides an object that may be gone.
inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get()) {
        target->setActive(active);
    }
}

// The alert panel of the UI root, or none once the app quits.
inline AlertPanel* AlertOfRoot() {
    return BixAppUI::PanelOf(&BixAppUI::alertPanel);
}

}  // namespace Vorsa::Framework::UI
