// The sample integration: it loads once per run after the platform client is initialised, reads a
// saved text into its progress (an empty progress for none, "" or an unreadable text), saves
// through the platform client, and survives its own destruction before an online load answers.
#include "framework/serialization/VorsaSerialization.h"
#include "platform/examples/UserDataManager.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using BixAppExamples::GameProgress;
using BixAppExamples::LevelProgress;
using BixAppExamples::UserDataManager;
using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::FakeWebClient;
using Vorsa::Framework::Utils::VorsaSerialization;

// Places the sample manager in the test engine and steps frames until its static flag initialized
// turns true, then looks at the progress it holds. Offline loads come from a save file written
// beforehand, while the online load is a request the fake web client holds back. The table of
// saved texts skips the engine's frames and hands each text straight to LoadDelegate. Because the
// flag is static, the fixture has to clear it around each test.
constexpr const char* kTwoLevels =
    R"({"levelProgressList":[{"collectedStars":3,"bestScore":12,"bestTime":41.5,"unlocked":true},)"
    R"({"collectedStars":0,"bestScore":0,"bestTime":0,"unlocked":true}]})";

// Wraps the progress text in the client's own save record, so it becomes a JSON string inside a
// JSON object. Writing the bare progress to the file would not be a valid game save.
std::string SaveFileWith(const std::string& gameData) {
    BixApp::GameData save(gameData, "2019-03-07 09:00:00");
    return VorsaSerialization::ToJson(save);
}

class UserDataManagerTest : public PlatformTest {
  protected:
    // The flag outlives the engine of a single test. Left true, it would keep the next test's
    // manager from loading at all.
    UserDataManagerTest() { UserDataManager::initialized = false; }
    ~UserDataManagerTest() override { UserDataManager::initialized = false; }

    UserDataManager& placeManager() {
        return world.createObject("UserDataManager")->addComponent<UserDataManager>();
    }
    // Initialises the platform client offline, answering nothing.
    void initialiseOffline() {
        // Status 0 with an error text stands for a request that got no HTTP reply, so each request
        // fails at once and none stays pending.
        web->setResponder([](const engine::WebRequest&) -> std::optional<FakeWebClient::Answer> {
            return FakeWebClient::Answer{0, "", "offline"};
        });
        placeApp().Initialize(false);
    }
};

TEST_F(UserDataManagerTest, WaitsForTheClientThenLoadsTheSavedProgress) {
    write("/gameSave_0.db", SaveFileWith(kTwoLevels));
    UserDataManager& manager = placeManager();
    // The save file is already on disk, so after these five frames only the missing Initialize
    // call can explain the empty progress.
    for (int i = 0; i < 5; ++i) {
        world.step(0.1f);
    }
    EXPECT_FALSE(UserDataManager::initialized);
    EXPECT_TRUE(manager.gameProgress.levelProgressList.empty());

    initialiseOffline();
    ASSERT_TRUE(stepUntil([] { return UserDataManager::initialized; }));
    ASSERT_EQ(manager.gameProgress.levelProgressList.size(), 2u);
    const LevelProgress& first = manager.gameProgress.levelProgressList[0];
    EXPECT_EQ(first.collectedStars, 3);
    EXPECT_EQ(first.bestScore, 12);
    EXPECT_FLOAT_EQ(first.bestTime, 41.5f);
    EXPECT_TRUE(first.unlocked);
}

TEST_F(UserDataManagerTest, AManagerMadeAgainInTheSameRunDoesNotLoadAgain) {
    initialiseOffline();
    placeManager();
    ASSERT_TRUE(stepUntil([] { return UserDataManager::initialized; }));

    // The file appears only after the first manager's load is over. The second manager would find
    // two levels if it loaded, so its empty list shows that it did not.
    write("/gameSave_0.db", SaveFileWith(kTwoLevels));
    UserDataManager& again = placeManager();
    for (int i = 0; i < 5; ++i) {
        world.step(0.1f);
    }
    EXPECT_TRUE(again.gameProgress.levelProgressList.empty());
}

struct SavedText {
    const char* name;
    std::optional<std::string> text;
    std::size_t levels;
};

class UserDataManagerLoadTest : public UserDataManagerTest,
                                public ::testing::WithParamInterface<SavedText> {};

TEST_P(UserDataManagerLoadTest, ReadsTheSavedTextOrStartsAfresh) {
    UserDataManager& manager = placeManager();
    // One level is put in first, so the result must replace the progress: a text without levels
    // gives 0 rather than 1, and the two-level text gives 2 rather than 3.
    manager.gameProgress.levelProgressList.push_back(LevelProgress{1, 1, 1.0f, true});
    manager.LoadDelegate(GetParam().text);
    EXPECT_EQ(manager.gameProgress.levelProgressList.size(), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(Texts, UserDataManagerLoadTest,
                         ::testing::Values(SavedText{"None", std::nullopt, 0},
                                           SavedText{"Empty", std::string(), 0},
                                           SavedText{"NotJson", std::string("{levels"), 0},
                                           SavedText{"TwoLevels", std::string(kTwoLevels), 2}),
                         [](const ::testing::TestParamInfo<SavedText>& case_) {
                             return std::string(case_.param.name);
                         });

TEST_F(UserDataManagerTest, SaveKeepsTheProgressAsTheGameSave) {
    initialiseOffline();
    UserDataManager& manager = placeManager();
    ASSERT_TRUE(stepUntil([] { return UserDataManager::initialized; }));
    // 30.25 has an exact binary form, so the saved text can be compared character by character
    // without rounding digits.
    manager.gameProgress.levelProgressList.push_back(LevelProgress{2, 9, 30.25f, true});
    manager.Save();

    // A file that was not written becomes an empty text here, so the empty optional is not
    // dereferenced.
    const auto save = VorsaSerialization::FromJson<BixApp::GameData>(read("/gameSave_0.db").value_or(""));
    ASSERT_TRUE(save.record());
    EXPECT_EQ(
        save.record()->game_data,
        R"({"levelProgressList":[{"collectedStars":2,"bestScore":9,"bestTime":30.25,"unlocked":true}]})");
}

TEST_F(UserDataManagerTest, AManagerDestroyedBeforeAnOnlineLoadAnswersIsLeftAlone) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    web->setResponder([](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
        if (request.url().find("/game/loadgame") != std::string::npos) {
            return std::nullopt;  // held until the test answers it
        }
        return FakeWebClient::Answer{0, "", "offline"};
    });
    placeApp().Initialize(true);
    UserDataManager& manager = placeManager();
    // The load request is still unanswered at this point, so online the flag says that the load
    // was started, not that it has finished.
    ASSERT_TRUE(stepUntil([] { return UserDataManager::initialized; }));
    std::shared_ptr<engine::WebRequest> load;
    // The shared pointer keeps the request available after the manager is gone, so the test can
    // answer it later.
    for (const auto& request : web->sent()) {
        if (request->url().find("/game/loadgame") != std::string::npos) {
            load = request;
        }
    }
    ASSERT_TRUE(load);

    // The manager goes first and the answer comes after it; the other order would test an ordinary
    // load. The reference must not be used from here on.
    world.destroy(&manager.object());
    world.step(0.1f);
    FakeWebClient::succeed(*load, SaveFileWith(kTwoLevels));
    // These frames let the late answer be delivered. The point is that this happens without
    // touching the destroyed manager; the flag below only confirms that the run still counts as
    // loaded.
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_TRUE(UserDataManager::initialized);
}

}  // namespace
