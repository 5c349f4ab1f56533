// The panels' review scene: a background, the platform manager (offline, never initialised), the
// UI template, and a "Review" object whose operations switch the panels' language, offer a signed-in
// account and show the recommendations.
#include "app/PanelsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationArgument.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "framework/localization/VorsaLanguage.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixApp.h"
#include "platform/core/PlatformSettings.h"
#include "platform/services/BixAppPluginBridge.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/PasswordResetMethod1Panel.h"
#include "platform/ui/PasswordResetPanel.h"
#include "platform/ui/layout/BixAppUITemplate.h"

namespace app {
namespace {

using Vorsa::Framework::Localization::VorsaLanguage;

// The review's own operations: "invoke Review Language ES" switches the panels' language (EN, FR,
// PT_BR...); "invoke Review Offer Ana" makes the platform app report Ana as signed in;
// "invoke Review ShowRecommendations" shows the recommendations panel when a list is ready (the first
// call asks the service for one); "invoke Review AskGate" puts the parental gate up, and a right
// answer logs one line; "invoke Review ShowMethod1" brings the recovery's question step up as a reply
// naming that step does, with two sample questions and their candidate answers.
class PanelsReview : public engine::Component {
  public:
    PanelsReview() {
        defineHandler("Language", [](const std::any& argument) {
            VorsaLanguage::SwitchLanguage(engine::OperationArgument::asText(argument).value_or("EN"));
        });
        defineHandler("Offer", [](const std::any& argument) {
            using Vorsa::Framework::Managers::BixApp;
            const BixApp::LoggedUserData account(
                BixApp::PlayerData("1", engine::OperationArgument::asText(argument).value_or("Ana")),
                "2024-05-01 09:03:07");
            Vorsa::Framework::Managers::BixAppPluginBridge::SetLoggedUserInfo(
                Vorsa::Framework::Utils::VorsaSerialization::ToJson(account));
        });
        defineOperation("ShowRecommendations",
                        [] { Vorsa::Framework::Managers::BixApp::ShowRecommendations(); });
        defineOperation("ShowMethod1", [] { ShowMethod1(); });
        defineOperation("AskGate", [] {
            Vorsa::Framework::UI::ParentalGate::Guard(
                [] { engine::Log::info("Review: the parental gate passed"); });
        });
    }

  private:
    static void ShowMethod1() {
        using Vorsa::Framework::Managers::BixApp;
        Vorsa::Framework::UI::BixAppUI* root = Vorsa::Framework::UI::BixAppUI::Instance();
        Vorsa::Framework::UI::PasswordResetPanel* reset = root ? root->resetPasswordPanel.get() : nullptr;
        Vorsa::Framework::UI::PasswordResetMethod1Panel* method = reset ? reset->method1Panel.get() : nullptr;
        if (!method) {
            engine::Log::warning("Review: no recovery question step to show");
            return;
        }
        BixApp::RecoverProcessBeginData reply;
        reply.qs = std::vector<BixApp::QuestionData>{{"1", "¿Cuál es el nombre de tu mascota?", "1"},
                                                     {"2", "¿Cuál es tu color favorito?", "1"}};
        reply.n1 = std::vector<BixApp::AnswerData>{
            {"1", "Pelusa", "1"}, {"2", "Max", "1"}, {"3", "Luna", "1"}, {"4", "Toby", "1"}};
        reply.n2 =
            std::vector<BixApp::AnswerData>{{"5", "Azul", "1"}, {"6", "Rojo", "1"}, {"7", "Verde", "1"}};
        // The same steps as the recovery panel takes for such a reply: the panel, then its container.
        method->Show(0.0f);
        if (engine::SceneObject* container = reset->panelMethod1.get()) {
            container->setActive(true);
        }
        method->SetData(reply);
    }
};

}  // namespace

void registerPanelsScene(engine::Engine& engine) {
    if (!engine.hasTemplate(Vorsa::Framework::UI::BixAppUITemplate::kName)) {
        Vorsa::Framework::UI::BixAppUITemplate::Register(engine);
    }
    engine.registerScene(kPanelsScene, [](engine::Engine& world) {
        // The platform's shared folder (the signed-in account) stays inside this run's data folder, so
        // a review writes nothing beside the other games of the platform.
        world.settings().set(Vorsa::Framework::Managers::PlatformSettings::kSharedDataDir,
                             (world.storage().dataDirectory() / "review-shared").string());
        engine::ui::Controls::image(nullptr, "Background", engine::render::logicalScreen(), "BackgroundCover")
            .setRaycastTarget(false);
        world.createObject("Review")->addComponent<PanelsReview>();
        world.createObject("BixApp")->addComponent<Vorsa::Framework::Managers::BixApp>();
        Vorsa::Framework::Managers::BixApp::internetAvailable = false;
        engine::SceneObject* root = world.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName);
        auto* ui = root->getComponent<Vorsa::Framework::UI::BixAppUI>();
        if (engine::ui::Text* version = ui->loginPanel->versionLabel.get()) {
            version->setText(Vorsa::Framework::Managers::BixApp::VERSION_INFO);
        }
    });
}

}  // namespace app
