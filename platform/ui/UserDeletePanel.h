// The account deletion screen: user name and password, a confirmation (AlertDeletePanel), the
// deletion request and the way back to the log-in screen. Works with BixApp (the deletion
// request), AlertPanel and the log-in panel through BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/core/BixApp.h"
#include "platform/ui/AlertDeletePanel.h"
#include "platform/ui/PanelBase.h"

#include <optional>
#include <string>

namespace Vorsa::Framework::UI {

class UserDeletePanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::InputField> userNameField;
    engine::Ref<engine::ui::InputField> passwordField;
    engine::Ref<engine::ui::Button> closeButton;
    // Interactable only while both fields hold text.
    engine::Ref<engine::ui::Button> deleteButton;
    engine::Ref<engine::SceneObject> panelDeleteUser;
    // The confirmation asked before deleting.
    engine::Ref<AlertDeletePanel> alertPanel;

    UserDeletePanel();

    // Makes the delete button interactable exactly when neither field is empty (the text is unused).
    void ValidateUserPassword(const std::string& s);
    // Shows the confirmation half a second later.
    void showAlert();
    // Sends the deletion request, hides the confirmation and shows the progress.
    void Delete();
    // Goes back to the log-in screen.
    void Close();

  protected:
    void OnShow() override;

  private:
    // Shows the deletion reply on the alert and goes back to the log-in screen when it succeeded.
    void GetUserSessionHandler(std::optional<Managers::BixApp::UserLoginData> userSessionData);
};

}  // namespace Vorsa::Framework::UI
