// The manager takes its game id and debug flag from the platform settings (platform.gameId,
// platform.debug); the scene sets only that this manager runs the start-up.
#include "app/scenes/StartScene.h"

#include "app/scenes/SceneParts.h"
#include "app/scenes/StartBackdrop.h"
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/NextSceneLoader.h"
#include "game/PrefabProxy.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixCache.h"
#include "platform/core/BixDebug.h"
#include "platform/ui/layout/BixAppUITemplate.h"

namespace {

// ---- scene settings ----
constexpr int kCoverBuildIndex = 1;
constexpr const char* kGameIcon = "GameLogo";
constexpr const char* kBackdropPicture = "BackgroundCover";
constexpr const char* kDebugLineTemplate = "BixDebugLine";
constexpr int kDebugLines = 25;
// Above the platform's panels and splash, so the lines can be read over any screen.
constexpr int kDebugDepth = 1000;

// Gives every drawing component of an object and its children a drawing depth.
void SetDepth(engine::SceneObject& object, int depth) {
    for (auto* drawable : object.getComponents<engine::render::Drawable>()) {
        drawable->setDepth(depth);
    }
    for (engine::SceneObject* child : object.children()) {
        SetDepth(*child, depth);
    }
}

// The platform's debug overlay: a scroll view of log lines, hidden until the Up Arrow shows it.
void BuildDebugOverlay(engine::Engine& engine, engine::SceneObject& manager) {
    if (!engine.hasTemplate(kDebugLineTemplate)) {
        engine.registerTemplate(kDebugLineTemplate, [](engine::SceneObject& root) {
            engine::render::RectTransform::of(root).setSize({600.0f, 26.0f});
            auto& text = root.addComponent<engine::ui::Text>();
            text.setFontSize(18);
            text.setColor(SceneParts::kInk);
            text.setRaycastTarget(false);
            text.setDepth(kDebugDepth);
        });
    }
    engine::SceneObject& holder = *engine.createObject("BixDebug", &manager);
    auto& view = engine::ui::Controls::scrollView(&holder, "debugView", {20.0f, 20.0f, 640.0f, 420.0f});
    SetDepth(view.object(), kDebugDepth);
    auto& overlay = holder.addComponent<Vorsa::Framework::Managers::BixDebug>();
    overlay.maxLines = kDebugLines;
    overlay.deugTextPrefab = kDebugLineTemplate;
    overlay.scrollView = view.object().ref();
    overlay.content = view.content()->object().ref();
}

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
    // The catalog cache lives with the manager, so its file is loaded once at start and saved when
    // the app quits: the terms, privacy notice and questions of an online run serve later offline ones.
    manager.addComponent<Vorsa::Framework::Managers::BixCache>();
    // The UI root lives under the manager, so it is kept across loads with it.
    engine.createObject("BixAppUI", &manager)->addComponent<PrefabProxy>().prefab =
        Vorsa::Framework::UI::BixAppUITemplate::kName;

    BuildDebugOverlay(engine, manager);

    engine.createObject("NextSceneLoader")->addComponent<NextSceneLoader>().nextSceneIndex = kCoverBuildIndex;
}
