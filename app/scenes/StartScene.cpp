// The manager takes its game id and debug flag from the platform settings (platform.gameId,
// platform.debug); the scene sets only that this manager runs the start-up.
#include "app/scenes/StartScene.h"

#include "app/scenes/SceneParts.h"
#include "app/scenes/StartBackdrop.h"
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RectTransform.h"
#include "game/NextSceneLoader.h"
#include "game/PrefabProxy.h"
#include "platform/core/BixApp.h"
#include "platform/ui/layout/BixAppUITemplate.h"

namespace {

// ---- scene settings ----
constexpr int kCoverBuildIndex = 1;
constexpr const char* kGameIcon = "GameLogo";
constexpr const char* kBackdropPicture = "BackgroundCover";

}  // namespace

void StartScene::Build(engine::Engine& engine) {
    const auto screen = engine::render::logicalScreen();
    engine::SceneObject& backdrop = SceneParts::Object(
        "Background", nullptr, {screen.w / 2.0f, screen.h / 2.0f, 0.0f}, {screen.w, screen.h});
    backdrop.addComponent<engine::render::MeshRenderer>(
        engine::render::Material::make("", engine::render::Color::black()));
    // The game's own sky stands behind the platform's panels once the splash has gone.
    backdrop.addComponent<StartBackdrop>().picture = kBackdropPicture;

    engine::SceneObject& manager = *engine.createObject("BixApp");
    auto& app = manager.addComponent<Vorsa::Framework::Managers::BixApp>();
    app.startUpOnStart = true;
    app.icon = kGameIcon;
    // The UI root lives under the manager, so it is kept across loads with it.
    engine.createObject("BixAppUI", &manager)->addComponent<PrefabProxy>().prefab =
        Vorsa::Framework::UI::BixAppUITemplate::kName;

    engine.createObject("NextSceneLoader")->addComponent<NextSceneLoader>().nextSceneIndex = kCoverBuildIndex;
}
