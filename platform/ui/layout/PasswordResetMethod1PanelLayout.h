// The recovery panel of method 1 in the UI template: the question picture with its heading, the
// question and answer drop-downs and the continue button. Its container is "panel1Method"; the
// alert rules find "titlePM1", "method1QuestionDropdown", "method1AnswerDropdown" and
// "method1QuestionContinueButton" in it.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/PasswordResetMethod1Panel.h"

namespace Vorsa::Framework::UI {

class PasswordResetMethod1PanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static PasswordResetMethod1Panel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
