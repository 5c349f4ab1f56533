// A minimal game on the platform client. Its first scene holds what every game of the platform
// places there: the platform manager, the platform's UI root and a game component that loads and
// saves its progress through the platform (here the sample UserDataManager).
//   platform_example [--headless --automation] [--data-dir DIR] [--set NAME=VALUE]...
#include "engine/automation/AutomationSession.h"
#include "engine/core/Engine.h"
#include "engine/ui/Presentation.h"
#include "platform/core/BixApp.h"
#include "platform/core/PlatformSettings.h"
#include "platform/examples/UserDataManager.h"
#include "platform/ui/layout/BixAppUITemplate.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    bool headless{false};
    bool automation{false};
    std::string dataDirectory;
    std::vector<std::string> assignments;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--automation") {
            options.automation = true;
        } else if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDirectory = argv[++i];
        } else if (arg == "--set" && i + 1 < argc) {
            options.assignments.emplace_back(argv[++i]);
        } else {
            std::cerr << "platform_example: unknown option '" << arg << "'\n";
            return false;
        }
    }
    return true;
}

// The first scene: the platform manager (kept across loads), the UI root and the game's data.
void BuildStartScene(engine::Engine& engine) {
    engine::SceneObject* manager = engine.createObject("BixApp");
    auto& bixApp = manager->addComponent<Vorsa::Framework::Managers::BixApp>();
    bixApp.gameID = static_cast<std::int32_t>(Vorsa::Framework::Managers::PlatformSettings::GetInt(
        Vorsa::Framework::Managers::PlatformSettings::kGameId, 0));
    engine.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName);
    engine.createObject("UserDataManager")->addComponent<BixAppExamples::UserDataManager>();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    if (options.headless != options.automation) {
        std::cerr << "platform_example: --headless and --automation go together\n";
        return 2;
    }
    engine::EngineConfig config;
    config.dataDirectory = options.dataDirectory;
    config.assetsDirectory = EXAMPLE_ASSETS_DIR;
    engine::Engine engine(config);
    engine.device() = engine::DeviceInfo::detect();
    engine.device().appVersion = "1.0.0";

    // Hosts, token and game id are settings: documented defaults, the environment, then --set.
    Vorsa::Framework::Managers::RegisterPlatformSettings(engine.settings());
    engine.settings().applyEnvironment();
    for (const std::string& assignment : options.assignments) {
        engine.settings().applyAssignment(assignment);
    }

    Vorsa::Framework::UI::BixAppUITemplate::Register(engine);
    engine.registerScene("Start", &BuildStartScene);

    engine::ui::Presentation::Options look;
    look.mode =
        options.headless ? engine::ui::Presentation::Mode::Headless : engine::ui::Presentation::Mode::Window;
    engine::ui::Presentation presentation(engine, look);
    if (!options.headless && !presentation.window()) {
        return 1;
    }
    engine.loadScene("Start");
    if (!options.automation) {
        return presentation.run();
    }
    engine::AutomationSession session(engine);
    presentation.extend(session);
    session.run(std::cin, std::cout);
    engine.quit();
    return 0;
}
