// The game's bridge to the platform client: ServerComm waits for the platform, loads the saved
// progress and forwards saves and activity lines; the game manager reports its three activity
// records at the flow's points and saves its progress through it, and restores what it loaded.
#include "engine/json/Json.h"
#include "engine/toolkit/Localization.h"
#include "framework/localization/VorsaLanguage.h"
#include "game/ServerComm.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixSaveCache.h"
#include "tests/game/GameWorld.h"

#include <map>

namespace {

using game_testing::GameWorld;
using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixSaveCache;

// The tests run the bridge inside a GameWorld and read what reached the platform from static
// state: BixApp::gameInfoStrings holds the activity lines and BixSaveCache::gameSaveData() the
// save. Flow tests initialise the app, place the bridge and then call startAtMain(), because the
// game manager made there takes up the language and progress the bridge holds by then. The exact
// record counts and the check for no save need that static state to be empty when a test starts.
class PlatformBridgeTest : public ::testing::Test, public GameWorld {
  protected:
    // The platform manager as a scene would place it (no start-up sequence of its own).
    BixApp& placeApp() {
        engine::SceneObject* object = world.createObject("BixApp");
        return object->addComponent<BixApp>();
    }
    // The bridge object the cover scene holds, kept across loads.
    ServerComm& placeBridge(std::string language = "Spanish") {
        ServerComm& bridge = world.createObject("_ServerComm")->addComponent<ServerComm>();
        // Set after addComponent returns, so whatever the bridge does while being added runs
        // before it has this language. On an initialised platform that includes the whole load.
        bridge.language = std::move(language);
        return bridge;
    }
    // The members of an activity line, numbers as doubles and texts as texts.
    static std::map<std::string, std::string> members(const std::string& line) {
        std::map<std::string, std::string> found;
        const auto decoded = engine::json::Json::Decode(line);
        const engine::json::JsonTable* table = decoded ? decoded->asTable() : nullptr;
        // A line that does not decode to a table gives an empty map, so a comparison with expected
        // members fails and at() throws.
        if (!table) {
            return found;
        }
        for (const auto& [key, value] : *table) {
            // Texts are stored without their quotes and other values in their JSON form, so the
            // number 1 and the text "1" both become "1". The map cannot show which type was sent.
            found[key] = value.asString() ? *value.asString() : engine::json::Json::Encode(value);
        }
        return found;
    }
};

TEST_F(PlatformBridgeTest, TheBridgeWaitsForThePlatformThenLoadsOnce) {
    BixApp& app = placeApp();
    ServerComm& bridge = placeBridge();
    step(10);
    EXPECT_FALSE(bridge.done) << "nothing is loaded before the platform is initialised";
    // Stored before Initialize so that the load, which starts once the platform is ready, has a
    // text to bring back.
    BixApp::SaveGameData(R"({"maxLevel":0})");
    app.Initialize(false);
    step();
    EXPECT_TRUE(bridge.done);
    EXPECT_EQ(bridge.savedData, R"({"maxLevel":0})");
    step();
    EXPECT_EQ(bridge.runningTaskCount(), 0u) << "the load is asked for once";
    world.loadScene("Main");
    EXPECT_FALSE(bridge.object().isDestroyed()) << "kept across loads";
}

TEST_F(PlatformBridgeTest, ABridgeMadeAfterInitialisationLoadsInItsFirstStep) {
    placeApp().Initialize(false);
    ServerComm& bridge = placeBridge();
    // No step() runs between placing the bridge and this check, so the load has to finish inside
    // placeBridge().
    EXPECT_TRUE(bridge.done) << "the default player's load answers at once";
    EXPECT_EQ(bridge.savedData, "") << "a player with no saved game";
}

TEST_F(PlatformBridgeTest, LoadDelegateKeepsTheTextOrTheEmptyText) {
    struct Case {
        const char* name;
        std::optional<std::string> loaded;
        std::string savedData;
    };
    const Case cases[] = {
        {"none", std::nullopt, ""}, {"empty", "", ""}, {"progress", "{\"maxLevel\":2}", "{\"maxLevel\":2}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The platform is not initialised in this test, so done can become true only through
        // LoadDelegate. A new bridge for each case keeps the flag and text of the previous case
        // out of the result.
        ServerComm& bridge = placeBridge();
        bridge.LoadDelegate(c.loaded);
        EXPECT_TRUE(bridge.done);
        EXPECT_EQ(bridge.savedData, c.savedData);
    }
}

TEST_F(PlatformBridgeTest, HostEntryPointsReportFixedTextsAndKeepAnEmptySaveOut) {
    placeApp().Initialize(false);
    ServerComm& bridge = placeBridge();
    bridge.SetSave("kept");
    bridge.SetSave("");
    EXPECT_EQ(bridge.savedData, "kept");
    // Calls the method by its name, as a host would. The argument 250 does not appear in the
    // reported text.
    EXPECT_TRUE(bridge.callOperation("GameEnded", std::any(250)));
    bridge.GameStarted();
    EXPECT_EQ(BixApp::gameInfoStrings, (std::vector<std::string>{"Game Ended", "Game Started"}));
    bridge.Save("{\"maxLevel\":3}");
    // An assertion, not an expectation, because the next line dereferences the optional save.
    ASSERT_TRUE(BixSaveCache::gameSaveData());
    EXPECT_EQ(BixSaveCache::gameSaveData()->game_data, "{\"maxLevel\":3}");
}

// The platform's screens (the parental gate asked from level select) follow the language chosen on
// the cover, whatever language the platform started in.
struct CoverLanguageCase {
    // In both cases the expected language differs from the one started in, so a platform that
    // ignored the cover's choice would fail.
    const char* chosen;
    Vorsa::Framework::Localization::LanguageCode startedIn;
    Vorsa::Framework::Localization::LanguageCode expected;
};

class CoverLanguageTest : public PlatformBridgeTest,
                          public ::testing::WithParamInterface<CoverLanguageCase> {};

TEST_P(CoverLanguageTest, ThePlatformSpeaksTheLanguageChosenOnTheCover) {
    using Vorsa::Framework::Localization::VorsaLanguage;
    placeApp().Initialize(false);
    ASSERT_TRUE(VorsaLanguage::SwitchLanguage(GetParam().startedIn));
    placeBridge(GetParam().chosen);
    step();
    startAtMain();
    EXPECT_EQ(VorsaLanguage::CurrentLanguage(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, CoverLanguageTest,
    ::testing::Values(CoverLanguageCase{"Spanish", Vorsa::Framework::Localization::LanguageCode::EN,
                                        Vorsa::Framework::Localization::LanguageCode::ES},
                      CoverLanguageCase{"English", Vorsa::Framework::Localization::LanguageCode::ES,
                                        Vorsa::Framework::Localization::LanguageCode::EN}),
    [](const auto& param) { return std::string(param.param.chosen); });

TEST_F(PlatformBridgeTest, TheFlowReportsItsRecordsAndSavesAStarredLevel) {
    placeApp().Initialize(false);
    ServerComm& bridge = placeBridge("English");
    // Must be set before startAtMain(), which sends the first record; it appears there as
    // "creditos" 1.
    bridge.sawCredits = true;
    step();
    GameManager& gameManager = startAtMain();
    EXPECT_EQ(engine::toolkit::Localization::language(), "English") << "the cover's choice";
    ASSERT_EQ(BixApp::gameInfoStrings.size(), 1u);
    EXPECT_EQ(
        members(BixApp::gameInfoStrings[0]),
        (std::map<std::string, std::string>{{"llamado", "1"}, {"idioma", "English"}, {"creditos", "1"}}));

    // 40 frames of 1/64 second give level select 0.625 seconds before an action is handed to it.
    step(40);
    // Levels count from 0 here and from 1 in the activity record, so index 0 is reported as
    // "nivel" 1.
    gameManager.currentLevelIndex = 0;
    // The flow picks the action up in later frames, so the scene change has to be waited for.
    gameManager.action = "PlayLevel";
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
    ASSERT_EQ(BixApp::gameInfoStrings.size(), 2u);
    EXPECT_EQ(members(BixApp::gameInfoStrings[1]),
              (std::map<std::string, std::string>{{"llamado", "2"}, {"nivel", "1"}}));

    // These values stand in for a played level. Star 0 is an earned star, reported as "estrellas"
    // 1, and 30 seconds over 4 sums gives "tiempoSuma" 7.5.
    gameManager.highestStar = 0;
    gameManager.numSums = 4;
    gameManager.mouseClicks = 9;
    gameManager.timePlayed = 30.0f;
    gameManager.action = "Finished";
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
    // Runs one more frame after Main becomes active before the closing record and the save are
    // read.
    step();
    ASSERT_EQ(BixApp::gameInfoStrings.size(), 3u);
    const auto ended = members(BixApp::gameInfoStrings[2]);
    EXPECT_EQ(ended.at("llamado"), "3");
    EXPECT_EQ(ended.at("nivelMaximo"), "1");
    EXPECT_EQ(ended.at("exito"), "1");
    EXPECT_EQ(ended.at("estrellas"), "1");
    EXPECT_EQ(ended.at("sumas"), "4");
    EXPECT_EQ(ended.at("acciones"), "9");
    EXPECT_EQ(ended.at("tiempoSuma"), "7.5");
    ASSERT_TRUE(BixSaveCache::gameSaveData());
    // The save keeps the counts from 0, unlike the record above: level 0 is the highest passed and
    // has star 0, while -1 marks a level with no star.
    EXPECT_EQ(members(BixSaveCache::gameSaveData()->game_data),
              (std::map<std::string, std::string>{
                  {"maxLevel", "0"}, {"stars0", "0"}, {"stars1", "-1"}, {"stars2", "-1"}, {"stars3", "-1"}}));
}

TEST_F(PlatformBridgeTest, AQuitLevelIsReportedButNotSaved) {
    placeApp().Initialize(false);
    placeBridge();
    step();
    GameManager& gameManager = startAtMain();
    step(40);
    gameManager.currentLevelIndex = 0;
    gameManager.action = "PlayLevel";
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Play"; }));
    gameManager.action = "Quit";
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }));
    step();
    // A quit level still sends its closing record, the third after those for level select and the
    // level's start; only "exito" tells it from a finished one.
    ASSERT_EQ(BixApp::gameInfoStrings.size(), 3u);
    EXPECT_EQ(members(BixApp::gameInfoStrings[2]).at("exito"), "0");
    EXPECT_FALSE(BixSaveCache::gameSaveData()) << "nothing to save";
}

TEST_F(PlatformBridgeTest, TheLoadedProgressIsRestoredWhenTheManagerIsMade) {
    placeApp().Initialize(false);
    ServerComm& bridge = placeBridge();
    // Placing the bridge on an initialised platform has already finished its own load, so this
    // text is not overwritten. It has to be set before startAtMain(), where the manager reads it.
    bridge.SetSave(R"({"maxLevel":1,"stars0":2,"stars1":0,"stars2":-1,"stars3":-1})");
    GameManager& gameManager = startAtMain();
    EXPECT_EQ(gameManager.highestSuccessfulLevel, 1);
    EXPECT_EQ(gameManager.GetLevelStar(0), 2);
    // Star 0 must come back as 0 and not as -1, or level 1 would lose the star it earned.
    EXPECT_EQ(gameManager.GetLevelStar(1), 0);
    EXPECT_EQ(gameManager.GetLevelStar(2), -1);
}

}  // namespace
