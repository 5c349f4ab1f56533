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
#include "platform/ui/layout/BixAppUITemplate.h"

namespace app {
namespace {

using Vorsa::Framework::Localization::VorsaLanguage;

// The review's own operations: "invoke Review Language ES" switches the panels' language (EN, FR,
// PT_BR...); "invoke Review Offer Ana" makes the platform app report Ana as signed in;
// "invoke Review ShowRecommendations" shows the recommendations panel when a list is ready (the first
// call asks the service for one); "invoke Review AskGate" puts the parental gate up, and a right
// answer logs one line.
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
        defineOperation("AskGate", [] {
            Vorsa::Framework::UI::ParentalGate::Guard(
                [] { engine::Log::info("Review: the parental gate passed"); });
        });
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
