// The log-in screen: user name, password and the log-in button, with ways to registration,
// password recovery and account deletion. Hiding it after a log-in hands over to the trophy request
// (online) or to the offline start of the platform manager, through SignInHandOver. Works with BixApp
// (the log-in request), AlertPanel (progress and result messages) and the other panels through BixAppUI.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"

#include <optional>
#include <string>

namespace Vorsa::Framework::UI {

class LoginPanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::InputField> userNameField;
    engine::Ref<engine::ui::InputField> passwordField;
    // Shows the platform client's version; filled at start-up.
    engine::Ref<engine::ui::Text> versionLabel;
    // Hidden whenever the panel shows.
    engine::Ref<engine::ui::Button> closeButton;
    // Interactable only while both fields hold text.
    engine::Ref<engine::ui::Button> loginButton;
    engine::Ref<engine::SceneObject> panelLogin;

    LoginPanel();

    // Makes the log-in button interactable exactly when neither field is empty (the text is unused).
    void ValidateUserPassword(const std::string& s);
    // Sends the log-in request and shows its progress on the alert panel.
    void Login();
    // Hides the panel so that the platform starts offline.
    void Close();
    // Leaves for the password recovery screen.
    void RecoverPassword();
    // Leaves for the registration screen.
    void Register();
    // Leaves for the account deletion screen once a grown-up has passed the parental gate.
    void DeleteUser();
    // The registration screen's hand-over: the new account's name is filled in, and its first
    // sign-in greets a newcomer instead of welcoming someone back.
    void OfferNewAccount(const std::string& userName);
    // The message key of a first sign-in's success, in place of the service's welcome back.
    static constexpr const char* kFirstSignInKey = "SUCCESS_FIRST_SIGN_IN";
    // True from OfferNewAccount until the next answer to a sign-in.
    bool OffersNewAccount() const { return newAccount; }

  protected:
    void OnShow() override;
    void OnHide() override;

  private:
    // Shows the log-in reply on the alert and decides how hiding this panel starts the platform.
    void GetUserSessionHandler(std::optional<Managers::BixApp::UserLoginData> userSessionData);
    // Hides this panel and shows the next one half a second later, starting nothing.
    void LeaveFor(PanelBase* next);

    bool initialize{false};
    bool newAccount{false};
    bool internetAvailable{false};
};

}  // namespace Vorsa::Framework::UI
