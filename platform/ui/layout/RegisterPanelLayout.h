// The registration panel of the UI template: two columns of large fields (user name, password and
// its confirmation on the left; secret question, answer, gender and age on the right), the privacy
// notice's tick box and link, and the big register button. The form's widgets sit in the object
// "registerCanvas", which the alert rules hide while an alert is up; the iPhone form behaviour sits
// on it too, so it runs whenever the form comes back.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/RegisterPanel.h"

namespace Vorsa::Framework::UI {

class RegisterPanelLayout {
  public:
    // Builds the panel under the template's canvas.
    static RegisterPanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
