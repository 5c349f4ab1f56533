// Every frame, hides the input widgets of the log-in, deletion, recovery and registration screens
// while the alert is up and brings them back once it has gone (a notice about typing leaves them
// be, so the form stays usable under it); while no alert is up, the recovery
// screen's own widgets show only when neither recovery step stands in front of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Vorsa::Framework::UI {

class BehaviourAlertPanel : public engine::Component {
  public:
    using Object = engine::Ref<engine::SceneObject>;

    // Scene settings: the object whose being active means that an alert is up.
    Object alertPanel;
    // The log-in screen and its widgets.
    Object loginPanel, userNameLogin, passwordLogin, forgotPasswordLogin, loginButton;
    // The deletion screen and its widgets.
    Object deleteUserPanel, titleDU, closeDU, userNameDelete, passwordDelete, deleteButton;
    // The recovery screen and its widgets.
    Object passwordResetPanel, titlePR, closePR, userNamePR, continuePR;
    // The first recovery method and its widgets.
    Object PM1, titlePM1, questionDropdownPM1, answerDropdownPM1, continuePM1;
    // The new-password step.
    Object PNewPassword;
    // The registration screen and its widget canvas.
    Object registerPanel, registerCanvas;

  protected:
    void onUpdate() override;
};

}  // namespace Vorsa::Framework::UI
