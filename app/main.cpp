// sumas: the children's addition game. Parses the options, makes the engine with its data folder,
// settings and seed, its presentation (a window, or headless), registers the game's scenes and
// runs the window, headless or automation loop.
#include "app/AppOptions.h"
#include "app/GameScenes.h"
#include "app/PanelsScene.h"
#include "app/WidgetsScene.h"
#include "app/WindowLoop.h"
#ifdef __EMSCRIPTEN__
#include "app/WebLoop.h"
#endif
#include "engine/automation/AutomationSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Presentation.h"
#include "platform/core/PlatformSettings.h"

#include <iostream>
#include <random>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures' pixels and their scaled copies come and go in blocks of megabytes. Past the first
    // such block freed, glibc would raise its mmap threshold and keep later blocks in the heap,
    // which it seldom gives back; fixed at 1 MiB, each is mapped on its own and returned when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    std::string error;
    const auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "sumas: " << error << "\n" << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    engine::EngineConfig config;
    config.dataDirectory = options->dataDirectory;
    if (!options->assetsDirectories.empty()) {
        config.assetsDirectory = options->assetsDirectories.front();
        config.moreAssetsDirectories.assign(options->assetsDirectories.begin() + 1,
                                            options->assetsDirectories.end());
    }
    config.seed = options->seed ? *options->seed : std::random_device{}();
    engine::Engine engine(config);
    engine.device() = engine::DeviceInfo::detect();
    engine.device().appVersion = SUMAS_APP_VERSION;

    // Documented defaults first: the environment only overrides names already known.
    Vorsa::Framework::Managers::RegisterPlatformSettings(engine.settings());
    if (!options->settingsFile.empty() && !engine.settings().loadFile(options->settingsFile)) {
        return 2;
    }
    engine.settings().applyEnvironment();
    for (const std::string& assignment : options->assignments) {
        engine.settings().applyAssignment(assignment);
    }

    app::registerGameScenes(engine);
    app::registerWidgetsScene(engine);
    app::registerPanelsScene(engine);
    const std::string scene = options->scene.empty() ? app::kFirstScene : options->scene;
    if (!engine.hasScene(scene)) {
        std::cerr << "sumas: no scene named '" << scene << "'\n";
        return 2;
    }
    engine::ui::Presentation::Options look;
    look.window.title = "Sumas";
    look.mode =
        options->headless ? engine::ui::Presentation::Mode::Headless : engine::ui::Presentation::Mode::Window;
    engine::ui::Presentation presentation(engine, look);
    if (!options->headless && !presentation.window()) {
        return 1;
    }
    engine.loadScene(scene);

    if (options->automation) {
        engine::AutomationSession session(engine);
        presentation.extend(session);
        session.run(std::cin, std::cout);
        engine.quit();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    if (!options->headless) {
        app::runInBrowser(engine, presentation);
        return 0;
    }
#endif
    return options->headless ? app::runHeadless(engine) : presentation.run();
}
