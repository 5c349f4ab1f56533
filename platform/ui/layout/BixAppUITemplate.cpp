// Assembling the UI template from the panels' layout builders.
#include "platform/ui/layout/BixAppUITemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/KeptAcrossLoads.h"
#include "engine/core/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/services/PluginWrapper.h"
#include "platform/ui/BehaviourAlertDeletePanel.h"
#include "platform/ui/BehaviourAlertPanel.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PanelKeyboard.h"
#include "platform/ui/layout/ActiveSessionPanelLayout.h"
#include "platform/ui/layout/AlertDeletePanelLayout.h"
#include "platform/ui/layout/AlertPanelLayout.h"
#include "platform/ui/layout/GameRecommendationsPanelLayout.h"
#include "platform/ui/layout/LoginPanelLayout.h"
#include "platform/ui/layout/PanelLayout.h"
#include "platform/ui/layout/ParentalGateLayout.h"
#include "platform/ui/layout/PasswordResetMethod1PanelLayout.h"
#include "platform/ui/layout/PasswordResetMethod2PanelLayout.h"
#include "platform/ui/layout/PasswordResetNewPasswordPanelLayout.h"
#include "platform/ui/layout/PasswordResetPanelLayout.h"
#include "platform/ui/layout/RegisterPanelLayout.h"
#include "platform/ui/layout/SplashLayout.h"
#include "platform/ui/layout/TermsAndPrivacyPanelLayout.h"
#include "platform/ui/layout/TrophiesPanelLayout.h"
#include "platform/ui/layout/UserDeletePanelLayout.h"
#include "platform/ui/layout/VersionUpdatePanelLayout.h"

#include <string>

namespace Vorsa::Framework::UI {
namespace {

using engine::Ref;
using engine::SceneObject;

// The object of that name under a panel; a missing one is a layout fault, logged once per build.
Ref<SceneObject> Named(SceneObject& panel, const std::string& name) {
    if (SceneObject* found = PanelLayout::findNamed(panel, name)) {
        return found->ref();
    }
    // The build goes on after the error. The field that asked for the object gets an empty Ref,
    // and the message names both object and panel so that a renamed control can be traced to its
    // builder.
    engine::Log::error("BixAppUI template: no object '" + name + "' under '" + panel.name() + "'");
    return {};
}

// Walks the whole subtree and overwrites the depth of each drawable it meets, whatever was set
// before. A part that needs its own depth must therefore get it after any sweep over one of its
// ancestors.
void SetDepth(SceneObject& object, int depth) {
    for (engine::render::Drawable* drawable : object.getComponents<engine::render::Drawable>()) {
        drawable->setDepth(depth);
    }
    for (SceneObject* child : object.children()) {
        SetDepth(*child, depth);
    }
}

// Gives the alert's hiding rules the objects they act on. It follows the panel references without
// checking them, so every panel used here, including the reset panel's method1Panel and
// newPasswordPanel, must be built and stored before the call.
void WireAlertRules(SceneObject& root, BixAppUI& ui) {
    SceneObject& alert = ui.alertPanel->object();
    SceneObject& login = ui.loginPanel->object();
    SceneObject& deletion = ui.deleteUserPanel->object();
    SceneObject& reset = ui.resetPasswordPanel->object();
    SceneObject& method1 = ui.resetPasswordPanel->method1Panel->object();
    SceneObject& registration = ui.registerPanel->object();

    auto& rules = root.addComponent<BehaviourAlertPanel>();
    rules.alertPanel = alert.ref();
    rules.loginPanel = login.ref();
    // Names such as userNameField and passwordField occur under more than one panel, so each
    // search starts at its own panel's object and not at the root.
    rules.userNameLogin = Named(login, "userNameField");
    rules.passwordLogin = Named(login, "passwordField");
    rules.forgotPasswordLogin = Named(login, "forgotPasswordLogin");
    rules.loginButton = Named(login, "loginButton");
    rules.deleteUserPanel = deletion.ref();
    rules.titleDU = Named(deletion, "titleDU");
    rules.closeDU = Named(deletion, "closeButton");
    rules.userNameDelete = Named(deletion, "userNameField");
    rules.passwordDelete = Named(deletion, "passwordField");
    rules.deleteButton = Named(deletion, "deleteButton");
    rules.passwordResetPanel = reset.ref();
    rules.titlePR = Named(reset, "titlePR");
    rules.closePR = Named(reset, "closePR");
    rules.userNamePR = Named(reset, "userNameField");
    rules.continuePR = Named(reset, "findUserButton");
    rules.PM1 = method1.ref();
    rules.titlePM1 = Named(method1, "titlePM1");
    rules.questionDropdownPM1 = Named(method1, "method1QuestionDropdown");
    rules.answerDropdownPM1 = Named(method1, "method1AnswerDropdown");
    rules.continuePM1 = Named(method1, "method1QuestionContinueButton");
    rules.PNewPassword = ui.resetPasswordPanel->newPasswordPanel->object().ref();
    rules.registerPanel = registration.ref();
    rules.registerCanvas = Named(registration, "registerCanvas");

    // Copies the references found above instead of searching again, so both rule sets point at the
    // same objects and a missing one is logged once.
    auto& deletionRules = root.addComponent<BehaviourAlertDeletePanel>();
    deletionRules.alertPanel = rules.alertPanel;
    deletionRules.deleteUserPanel = rules.deleteUserPanel;
    deletionRules.titleDU = rules.titleDU;
    deletionRules.closeDU = rules.closeDU;
    deletionRules.userNameDelete = rules.userNameDelete;
    deletionRules.passwordDelete = rules.passwordDelete;
    deletionRules.deleteButton = rules.deleteButton;

    // The alert panel itself also gets the reset form's controls, again from the references
    // already found.
    AlertPanel& alertPanel = *ui.alertPanel.get();
    alertPanel.titlePR = rules.titlePR;
    alertPanel.closePR = rules.closePR;
    alertPanel.userNFPR = rules.userNamePR;
    alertPanel.continuePR = rules.continuePR;
}

}  // namespace

void BixAppUITemplate::Register(engine::Engine& engine) {
    // Hands over the function itself, so nothing is built until the template is asked for by name.
    engine.registerTemplate(kName, &BixAppUITemplate::Build);
}

// Builds in dependency order: the root's component first, then the panels, then the links between
// them, then the depths. The gate, the access icon and the splash follow the general depth sweep
// because each has a depth of its own.
void BixAppUITemplate::Build(SceneObject& root) {
    const engine::render::Rect screen = engine::render::logicalScreen();
    BixAppUI& ui = root.addComponent<BixAppUI>();
    // The root keeps itself across loads, so a start scene may place it anywhere at its top.
    root.addComponent<engine::KeptAcrossLoads>();
    root.addComponent<PanelKeyboard>();

    // Covers the whole logical screen but starts fully transparent and inactive, so it neither
    // darkens nor covers anything until it is switched on.
    engine::ui::Image& dimmer = engine::ui::Controls::image(&root, "backdroundDimmer", screen, "Fader");
    dimmer.setColor(engine::render::Color{0.0f, 0.0f, 0.0f, 0.0f});
    dimmer.object().setActive(false);
    ui.backdroundDimmer = dimmer.ref<engine::ui::Image>();

    ui.activeSessionPanel = ActiveSessionPanelLayout::Build(root).ref<ActiveSessionPanel>();
    ui.loginPanel = LoginPanelLayout::Build(root).ref<LoginPanel>();
    ui.registerPanel = RegisterPanelLayout::Build(root).ref<RegisterPanel>();
    ui.privacyPolicyPanel = TermsAndPrivacyPanelLayout::Build(root).ref<TermsAndPrivacyPanel>();
    // The reset panel comes before its steps because each step is stored in it: the two method
    // panels with their containers, then the new-password panel.
    PasswordResetPanel& reset = PasswordResetPanelLayout::Build(root);
    ui.resetPasswordPanel = reset.ref<PasswordResetPanel>();
    PasswordResetMethod1Panel& method1 = PasswordResetMethod1PanelLayout::Build(root);
    reset.method1Panel = method1.ref<PasswordResetMethod1Panel>();
    reset.panelMethod1 = method1.panel1Method;
    PasswordResetMethod2Panel& method2 = PasswordResetMethod2PanelLayout::Build(root);
    reset.method2Panel = method2.ref<PasswordResetMethod2Panel>();
    reset.panelMethod2 = method2.panel2Method;
    reset.newPasswordPanel =
        PasswordResetNewPasswordPanelLayout::Build(root).ref<PasswordResetNewPasswordPanel>();
    // Reads the reference stored by the statement before, so the two cannot change places. It
    // gives the last step the container of the first form.
    reset.newPasswordPanel->panelPRP = reset.panelPasswordReset;
    UserDeletePanel& deletion = UserDeletePanelLayout::Build(root);
    ui.deleteUserPanel = deletion.ref<UserDeletePanel>();
    // The two panels need each other: the confirmation's accept button calls Delete on the
    // deletion panel, which in turn keeps the confirmation to show and hide. The deletion panel
    // has to exist first.
    deletion.alertPanel = AlertDeletePanelLayout::Build(root, deletion).ref<AlertDeletePanel>();
    ui.trophiesPanel = TrophiesPanelLayout::Build(root).ref<TrophiesPanel>();
    ui.versionUpdatePanel = VersionUpdatePanelLayout::Build(root).ref<VersionUpdatePanel>();
    GameRecommendationsPanel& recommendations = GameRecommendationsPanelLayout::Build(root);
    ui.gameRecommendationsPanel = recommendations.ref<GameRecommendationsPanel>();
    // The recommendation lists' components (online and sibling apps) live on their own object.
    ui.gameRecommendationsReceived = GameRecommendationsPanelLayout::BuildLists(root, recommendations)
                                         .ref<Managers::GameRecommendationsReceived>();
    ui.alertPanel = AlertPanelLayout::Build(root).ref<AlertPanel>();

    // These links hand one panel another panel's container, so both sides must be built by now.
    ui.activeSessionPanel->panelL = ui.loginPanel->panelLogin;
    ui.registerPanel->panelpt = ui.privacyPolicyPanel->panelTP;
    // The form's "read the privacy notice" opens the documents on the privacy tab, the one it names.
    if (SceneObject* read = Named(ui.registerPanel->object(), "readPrivacyButton").get()) {
        // If the object or its button component is missing, the link stays unbound and the rest of
        // the template is still built.
        if (auto* button = read->getComponent<engine::ui::Button>()) {
            PanelLayout::bindClick(*button, *ui.privacyPolicyPanel.get(), "ShowPanelNotice");
        }
    }
    // Waits for the alert panel, the last of the panels stored in the root before this point,
    // since the rules dereference it.
    WireAlertRules(root, ui);
    // Sweeps everything built so far, the dimmer included, to 600. Moved to the end of the
    // function, it would also pull the gate, the icon and the splash down from 800, 950 and 900 to
    // 600.
    SetDepth(root, kPanelDepth);
    // Built after every panel, so it is also the panel in front for the keyboard.
    ParentalGate& gate = ParentalGateLayout::Build(root);
    // Applied to the gate's subtree alone, which puts it 200 above the panels it may have to
    // cover.
    SetDepth(gate.object(), kGateDepth);
    ui.parentalGate = gate.ref<ParentalGate>();
    // This is the function that the version panel passes its store opening through, so links from
    // the recommendations meet the same gate.
    ui.gameRecommendationsReceived->beforeOpening = &ParentalGate::Guard;
    // Starting one of the maker's other apps leaves the game as a store page does: the same gate.
    if (auto* siblings = ui.gameRecommendationsReceived->object().getComponent<Managers::PluginWrapper>()) {
        siblings->beforeOpening = &ParentalGate::Guard;
    }

    constexpr float kIcon = 56.0f;
    // Sits in the top right corner, 20 from both edges: on a screen 1280 wide, x is 1280 - 56 - 20
    // = 1204 and the icon ends at 1260.
    engine::ui::Image& icon = engine::ui::Controls::image(
        &root, "accessIcon", {screen.w - kIcon - 20.0f, 20.0f, kIcon, kIcon}, "AccessIcon");
    // The middle pivot makes the icon spin on the spot and keeps the mirroring below from moving
    // it aside.
    engine::render::RectTransform::of(icon.object()).setPivot({0.5f, 0.5f});
    icon.setRaycastTarget(false);
    // At 950 the icon lies above the splash at 900, so it can be seen while the splash is up.
    icon.setDepth(kAccessIconDepth);
    // Its arrows are drawn to turn anticlockwise; mirrored, they point the way it spins here.
    icon.object().setLocalScale({-1.0f, 1.0f, 1.0f});
    ui.accessIcon = icon.object().ref();

    BixAppSplash& splash = SplashLayout::Build(root);
    // At 900 the splash covers the panels and the gate, but not the access icon.
    SetDepth(splash.object(), kSplashDepth);
    ui.splashScreen = splash.ref<BixAppSplash>();
}

}  // namespace Vorsa::Framework::UI
