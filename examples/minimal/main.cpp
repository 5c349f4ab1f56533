// Star Jar: a small game on the platform client, built against the installed package alone. Its
// first scene "Start" holds what every game of the platform places there: the platform manager with
// its start-up on, the platform's UI root and the sample progress keeper UserDataManager. Once the
// platform is ready (online after a log-in, or offline for the default player) the game shows its
// own scene "Jar": a button adds a star, records an activity line and saves the progress; another
// shows the platform's log-in panel to switch player.
//   star_jar [--headless --automation] [--data-dir DIR] [--settings FILE] [--set NAME=VALUE]...
#include "engine/automation/AutomationSession.h"
#include "engine/core/Engine.h"
#include "engine/core/KeptAcrossLoads.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Text.h"
#include "platform/core/BixApp.h"
#include "platform/core/PlatformSettings.h"
#include "platform/examples/UserDataManager.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/LoginPanel.h"
#include "platform/ui/layout/BixAppUITemplate.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using Vorsa::Framework::Managers::BixApp;

constexpr const char* kStartScene = "Start";
constexpr const char* kJarScene = "Jar";

struct Options {
    bool headless{false};
    bool automation{false};
    std::string dataDirectory;
    std::string settingsFile;
    std::vector<std::string> assignments;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--automation") {
            options.automation = true;
        } else if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDirectory = argv[++i];
        } else if (arg == "--settings" && i + 1 < argc) {
            options.settingsFile = argv[++i];
        } else if (arg == "--set" && i + 1 < argc) {
            options.assignments.emplace_back(argv[++i]);
        } else {
            std::cerr << "star_jar: unknown option '" << arg << "'\n";
            return false;
        }
    }
    return true;
}

// The game's progress keeper, found in the scenes (it is kept across loads).
BixAppExamples::UserDataManager* Progress() {
    return engine::Engine::current().findObjectOfType<BixAppExamples::UserDataManager>();
}

// The stars in the jar: those of the first level of the progress.
int Stars() {
    BixAppExamples::UserDataManager* progress = Progress();
    if (!progress || progress->gameProgress.levelProgressList.empty()) {
        return 0;
    }
    return progress->gameProgress.levelProgressList.front().collectedStars;
}

// Waits in the first scene until the platform is ready, then opens the game's own scene.
class WaitForPlatform : public engine::Component {
  protected:
    void onStart() override { startTask(Wait()); }

  private:
    engine::Task Wait() {
        while (!BixApp::isInitialized()) {
            co_await engine::nextFrame();
        }
        engine::Engine::current().loadScene(kJarScene);
    }
};

// The jar: shows the stars, adds one on a press (an activity line and a save), and shows the
// platform's log-in panel to switch player. A new player's progress is loaded when they arrive.
class Jar : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> count;
    engine::Ref<engine::ui::Text> player;

    void AddStar() {
        BixAppExamples::UserDataManager* progress = Progress();
        if (!progress) {
            return;
        }
        auto& levels = progress->gameProgress.levelProgressList;
        if (levels.empty()) {
            levels.push_back({0, 0, 0.0f, true});
        }
        ++levels.front().collectedStars;
        BixApp::SetGameInfo("Star added: " + std::to_string(levels.front().collectedStars));
        progress->Save();
    }

    void SwitchPlayer() {
        Vorsa::Framework::UI::BixAppUI* root = Vorsa::Framework::UI::BixAppUI::Instance();
        if (Vorsa::Framework::UI::LoginPanel* login = root ? root->loginPanel.get() : nullptr) {
            login->Show(0.0f);
        }
    }

  protected:
    void onStart() override { playerShown_ = BixApp::playerData().id; }

    void onUpdate() override {
        if (BixApp::playerData().id != playerShown_) {
            playerShown_ = BixApp::playerData().id;
            if (BixAppExamples::UserDataManager* progress = Progress()) {
                progress->Load();
            }
        }
        if (engine::ui::Text* text = count.get()) {
            text->setText("Stars: " + std::to_string(Stars()));
        }
        if (engine::ui::Text* text = player.get()) {
            text->setText("Player: " + BixApp::userName());
        }
    }

  private:
    std::string playerShown_;
};

void BuildStartScene(engine::Engine& engine) {
    engine::SceneObject* manager = engine.createObject("BixApp");
    manager->addComponent<BixApp>().startUpOnStart = true;
    // The UI root keeps itself across loads wherever it stands at the top of the scene.
    engine.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName);
    engine::SceneObject* progress = engine.createObject("UserDataManager");
    progress->addComponent<BixAppExamples::UserDataManager>();
    progress->addComponent<engine::KeptAcrossLoads>();
    engine.createObject("WaitForPlatform")->addComponent<WaitForPlatform>();
}

void BuildJarScene(engine::Engine& engine) {
    const engine::render::Rect screen = engine::render::logicalScreen();
    // The game's own picture, from its own assets folder (searched before the client's).
    engine::ui::Controls::image(nullptr, "Background", screen, "StarJarSky").setRaycastTarget(false);
    engine::ui::Image& card = engine::ui::Controls::panel(nullptr, "Jar", {390.0f, 110.0f, 500.0f, 500.0f});
    engine::SceneObject* panel = &card.object();
    auto& jar = panel->addComponent<Jar>();
    engine::ui::Controls::image(panel, "Star", {190.0f, 40.0f, 120.0f, 120.0f}, "StarGold");
    jar.count = engine::ui::Controls::text(panel, "Count", {50.0f, 170.0f, 400.0f, 60.0f}, "Stars: 0", 44)
                    .ref<engine::ui::Text>();
    jar.player = engine::ui::Controls::text(panel, "Player", {50.0f, 232.0f, 400.0f, 40.0f}, "", 26)
                     .ref<engine::ui::Text>();
    engine::ui::Controls::button(panel, "Add Star", {90.0f, 290.0f, 320.0f, 80.0f}, "Add a star",
                                 "ButtonPillGreen")
        .onClick.subscribe([self = jar.ref<Jar>()] {
            if (Jar* live = self.get()) {
                live->AddStar();
            }
        });
    engine::ui::Controls::button(panel, "Switch Player", {90.0f, 390.0f, 320.0f, 80.0f}, "Switch player")
        .onClick.subscribe([self = jar.ref<Jar>()] {
            if (Jar* live = self.get()) {
                live->SwitchPlayer();
            }
        });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        return 2;
    }
    if (options.headless != options.automation) {
        std::cerr << "star_jar: --headless and --automation go together\n";
        return 2;
    }
    engine::EngineConfig config;
    config.dataDirectory = options.dataDirectory;
    // The game's own assets first, then the platform client's.
    config.assetsDirectory = STAR_JAR_ASSETS_DIR;
    config.moreAssetsDirectories = {VORSA_PLATFORM_ASSETS_DIR};
    engine::Engine engine(config);
    engine.device() = engine::DeviceInfo::detect();
    engine.device().appVersion = "1.0.0";

    // Hosts, token, game id and shared folder are settings: documented defaults, the settings file,
    // the environment, then --set.
    Vorsa::Framework::Managers::RegisterPlatformSettings(engine.settings());
    if (!options.settingsFile.empty() && !engine.settings().loadFile(options.settingsFile)) {
        return 2;
    }
    engine.settings().applyEnvironment();
    for (const std::string& assignment : options.assignments) {
        engine.settings().applyAssignment(assignment);
    }

    Vorsa::Framework::UI::BixAppUITemplate::Register(engine);
    engine.registerScene(kStartScene, &BuildStartScene);
    engine.registerScene(kJarScene, &BuildJarScene);

    engine::ui::Presentation::Options look;
    look.mode =
        options.headless ? engine::ui::Presentation::Mode::Headless : engine::ui::Presentation::Mode::Window;
    look.window.title = "Star Jar";
    engine::ui::Presentation presentation(engine, look);
    if (!options.headless && !presentation.window()) {
        return 1;
    }
    engine.loadScene(kStartScene);
    if (!options.automation) {
        return presentation.run();
    }
    engine::AutomationSession session(engine);
    presentation.extend(session);
    session.run(std::cin, std::cout);
    engine.quit();
    return 0;
}
