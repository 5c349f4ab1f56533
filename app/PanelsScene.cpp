// The panels' review scene: a background, the platform manager (offline, never initialised), the
// UI template, and a "Review" object whose operations switch the panels' language.
#include "app/PanelsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/OperationArgument.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/core/BixApp.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/layout/BixAppUITemplate.h"

namespace app {
namespace {

using Vorsa::Framework::Localization::VorsaLanguage;

// Switches the platform client's language: "invoke Review Language ES" (EN, FR, PT_BR...).
class PanelsReview : public engine::Component {
  public:
    PanelsReview() {
        defineHandler("Language", [](const std::any& argument) {
            VorsaLanguage::SwitchLanguage(engine::OperationArgument::asText(argument).value_or("EN"));
        });
    }
};

}  // namespace

void registerPanelsScene(engine::Engine& engine) {
    if (!engine.hasTemplate(Vorsa::Framework::UI::BixAppUITemplate::kName)) {
        Vorsa::Framework::UI::BixAppUITemplate::Register(engine);
    }
    engine.registerScene(kPanelsScene, [](engine::Engine& world) {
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
