// The whole app end to end: the real sumas binary, headless, driven through its automation session
// as a child would, against the local reference web service started here on a free loopback port,
// with fresh data folders, once on the service's SQLite store and once on a throw-away PostgreSQL
// server (skipped, with the reason, where PostgreSQL cannot be started). A child logs in, plays
// level 1 to bronze and leaves; comes back and is offered the same account, finds the star and
// level 2 open; and comes back once more with the service gone and still finds the star offline.
#include "tests/game/AppScreen.h"
#include "tests/game/ReferenceServiceProcess.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <memory>
#include <set>

namespace {

using game_testing::AppScreen;
using game_testing::ReferenceServiceDatabase;
using game_testing::ReferenceServiceProcess;
using game_testing::SeenObject;
using game_testing::SumasProcess;

const std::string kUi = "BixApp/BixAppUI/";
const std::string kChild = "Lupita";
const std::string kPassword = "girasol7";

class WholeAppTest : public ::testing::TestWithParam<ReferenceServiceDatabase::Kind> {
  protected:
    void SetUp() override {
        database = std::make_unique<ReferenceServiceDatabase>(GetParam(), folders.path() / "service");
        if (!database->available()) {
            GTEST_SKIP() << "PostgreSQL cannot be started here: " << database->unavailableReason();
        }
    }

    std::filesystem::path dataDir() const { return folders.path() / "data"; }

    // Starts the app against a service origin (a closed port when there is no service).
    std::unique_ptr<SumasProcess> launch(const std::string& origin) const {
        return std::make_unique<SumasProcess>(
            SUMAS_BINARY,
            std::vector<std::string>{"--data-dir", dataDir().string(), "--seed", "11", "--set",
                                     "platform.sharedDataDir=" + (folders.path() / "shared").string(),
                                     "--set", "platform.developmentServer=" + origin, "--set",
                                     "platform.connectionTestUrl=" + origin + "/"});
    }

    // Waits for the cover once the platform has started, and chooses Spanish.
    static void passTheCover(AppScreen& screen) {
        ASSERT_TRUE(
            screen.waitUntil([](const AppScreen& s) { return s.scene == "Cover" && s.at("Esp").shown(); }));
        screen.wait(70);  // the background's fade-in
        screen.look();
        ASSERT_TRUE(screen.tap("Esp"));
        ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) {
            return s.scene == "Main" && s.at("Levels/Level1/tile").interactable == true;
        }));
        screen.wait(40);  // level select's fade-in, during which taps are not taken
        screen.look();
    }

    // Registers the child through the log-in panel's link and the registration form.
    static void registerThroughTheForm(AppScreen& screen) {
        ASSERT_TRUE(screen.tap(kUi + "loginPanel/panelLogin/registerLink"));
        const std::string form = kUi + "registerPanel/panelRegister/registerCanvas/";
        ASSERT_TRUE(
            screen.waitUntil([&](const AppScreen& s) { return s.at(form + "userNameField").shown(); }));
        screen.wait(40);  // the panel's pop
        screen.look();
        const std::pair<const char*, std::string> typed[] = {{"userNameField", kChild},
                                                             {"passwordField", kPassword},
                                                             {"confirmPasswordField", kPassword},
                                                             {"recoverPasswordAnswerField", "Pelusa"},
                                                             {"ageField", "7"}};
        for (const auto& [field, text] : typed) {
            ASSERT_TRUE(screen.tap(form + field)) << field;
            screen.type(text);
        }
        for (const char* dropdown : {"recoverPasswordQuestionDropdown", "genderDropdown"}) {
            screen.look();
            ASSERT_TRUE(screen.tap(form + dropdown)) << dropdown;
            screen.wait(5);
            screen.look();
            const SeenObject choice = screen.shownEndingWith("Dropdown List/Item 1");
            ASSERT_TRUE(choice.shown()) << dropdown;
            screen.tap(choice);
        }
        screen.look();
        ASSERT_TRUE(screen.tap(form + "privacyPolicyToggle"));
        screen.look();
        ASSERT_EQ(screen.at(form + "registerButton").interactable, true) << "every field is filled";
        ASSERT_TRUE(screen.tap(form + "registerButton"));
        // The success message, then the log-in panel again. The service hashes the secrets while the
        // request's five seconds of game time run, so the frames go one at a time meanwhile.
        ASSERT_TRUE(screen.waitUntil(
            [](const AppScreen& s) {
                return !s.at(kUi + "registerPanel").active &&
                       s.at(kUi + "loginPanel/panelLogin/userNameField").shown();
            },
            1200, 1));
    }

    // Closes the trophies panel if the platform shows it.
    static void closeTrophiesIfShown(AppScreen& screen) {
        screen.look();
        if (screen.at(kUi + "trophiesPanel").active) {
            screen.tap(screen.shownEndingWith("trophiesPanel/panelTrophies/closeButton"));
        }
    }

    // Plays the level on the screen until its bronze star, then lets the clock run out and goes on.
    static void playToBronze(AppScreen& screen) {
        ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) {
            return s.scene == "Play" && !s.at("goal/goalLabel").text.empty() &&
                   !s.withComponent("NumberButton").empty() &&
                   s.withComponent("NumberButton")[0].interactable == true;
        }));
        for (int puzzle = 0; puzzle < 20 && !screen.at("barFrame/bar/stars/Bronze/star").active; ++puzzle) {
            solve(screen);
            screen.wait(60);
            screen.look();
        }
        ASSERT_TRUE(screen.at("barFrame/bar/stars/Bronze/star").active) << "bronze within twenty sums";
        ASSERT_TRUE(screen.waitUntil(
            [](const AppScreen& s) {
                // The clock writes the decimal separator of the language chosen on the cover.
                const std::string clock = s.at("clock/timeLabel").text;
                return clock == "0.0" || clock == "0,0";
            },
            5000, 60));
        std::optional<std::array<double, 4>> last;
        ASSERT_TRUE(screen.waitUntil([&last](const AppScreen& s) {
            const SeenObject button = s.at("successButton");
            const bool settled = button.rect && last && *button.rect == *last && (*button.rect)[1] < 720.0;
            last = button.rect;
            return settled && s.at("resultsTransform/resultStar").active;
        }));
        screen.tap(screen.at("successButton"));
        ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) {
            return s.scene == "Main" && s.at("Levels/Level2/tile").interactable == true;
        }));
    }

    // Taps the number tiles that make the goal (the smallest such set) and waits for the next puzzle.
    static void solve(AppScreen& screen) {
        std::vector<SeenObject> tiles = screen.withComponent("NumberButton");
        const int goal = std::stoi(screen.at("goal/goalLabel").text);
        const auto digit = [](const SeenObject& tile) {
            return tile.text.empty() ? 0 : std::stoi(tile.text);
        };
        for (unsigned set = 1; set < (1u << tiles.size()); ++set) {
            int sum = 0;
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                sum += (set >> i) & 1u ? digit(tiles[i]) : 0;
            }
            if (sum != goal) {
                continue;
            }
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                if ((set >> i) & 1u) {
                    screen.tap(tiles[i]);
                }
            }
            return;
        }
        ADD_FAILURE() << "no tiles make the goal " << goal;
    }

    // The activity lines ("llamado" values) the service holds for the child, session by session.
    std::vector<std::set<int>> reportedRecords() const {
        const boost::json::array rows = database->query(
            "SELECT s.id, a.line FROM sessions s JOIN activity_lines a ON a.session_id = s.id "
            "JOIN accounts u ON u.id = s.account_id WHERE u.username = '" +
            kChild + "' ORDER BY s.id, a.position");
        std::vector<std::set<int>> sessions;
        std::int64_t current = -1;
        for (const auto& row : rows) {
            const std::int64_t id = row.as_array()[0].to_number<std::int64_t>();
            if (id != current) {
                sessions.emplace_back();
                current = id;
            }
            boost::system::error_code error;
            const auto line = boost::json::parse(row.as_array()[1].as_string(), error);
            if (!error && line.is_object() && line.as_object().contains("llamado")) {
                sessions.back().insert(line.as_object().at("llamado").to_number<int>());
            }
        }
        return sessions;
    }

    testing_support::TempDirectory folders;
    // Declared after the folders, so it ends (and stops its server) before they are removed.
    std::unique_ptr<ReferenceServiceDatabase> database;
};

TEST_P(WholeAppTest, AChildPlaysLeavesAndComesBackOnlineAndOffline) {
    auto service = std::make_unique<ReferenceServiceProcess>(*database, folders.path() / "service.log");
    ASSERT_TRUE(service->running());

    {
        SCOPED_TRACE("first run: register, log in, play level 1 to bronze, pause and quit");
        auto app = launch(service->origin());
        AppScreen screen(*app);
        const std::string form = kUi + "loginPanel/panelLogin/";
        ASSERT_TRUE(
            screen.waitUntil([&](const AppScreen& s) { return s.at(form + "userNameField").shown(); }));
        screen.wait(40);  // the panel's pop
        screen.look();
        registerThroughTheForm(screen);
        ASSERT_EQ(database->query("SELECT id FROM accounts WHERE username = '" + kChild + "'").size(), 1u)
            << "the service holds the new account";
        screen.wait(40);
        screen.look();
        // The new account's name is already filled in: the child only types the password.
        ASSERT_EQ(screen.at(form + "userNameField/Text").text, kChild);
        ASSERT_TRUE(screen.tap(form + "passwordField"));
        screen.type(kPassword);
        screen.look();
        ASSERT_EQ(screen.at(form + "loginButton").interactable, true);
        ASSERT_TRUE(screen.tap(form + "loginButton"));
        ASSERT_TRUE(screen.waitUntil(
            [](const AppScreen& s) { return s.scene == "Cover" || s.at(kUi + "trophiesPanel").active; }, 1200,
            1));
        closeTrophiesIfShown(screen);
        passTheCover(screen);
        screen.look();
        ASSERT_TRUE(screen.tap("Levels/Level1/tile"));
        playToBronze(screen);
        screen.send("pause");
    }
    {
        SCOPED_TRACE("second run: the same child is offered, confirmed, and finds the star");
        auto app = launch(service->origin());
        AppScreen screen(*app);
        ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) {
            return s.shownEndingWith("activeSessionPanel/PanelActiveSession/confirmButton").shown();
        }));
        screen.wait(40);
        screen.look();
        screen.tap(screen.shownEndingWith("/confirmButton"));
        ASSERT_TRUE(screen.waitUntil(
            [](const AppScreen& s) { return s.scene == "Cover" || s.at(kUi + "trophiesPanel").active; }));
        closeTrophiesIfShown(screen);
        passTheCover(screen);
        EXPECT_EQ(screen.at("Levels/Level1/tile").text, "level 1 StarBronze");
        EXPECT_EQ(screen.at("Levels/Level2/tile").interactable, true);
        EXPECT_EQ(screen.at("Levels/Level3/tile").interactable, false);

        const std::vector<std::set<int>> sessions = reportedRecords();
        ASSERT_FALSE(sessions.empty()) << "the first run's session reached the service";
        EXPECT_EQ(sessions.front(), (std::set<int>{1, 2, 3}));
        const boost::json::array saves = database->query(
            "SELECT v.game_data FROM saves v JOIN accounts u ON u.id = v.account_id WHERE u.username = '" +
            kChild + "'");
        ASSERT_EQ(saves.size(), 1u);
        const auto progress = boost::json::parse(saves[0].as_array()[0].as_string()).as_object();
        EXPECT_EQ(progress.at("maxLevel").to_number<int>(), 0);
        EXPECT_EQ(progress.at("stars0").to_number<int>(), 0);
    }
    // The service's port, which nothing listens on once it has stopped.
    const std::string origin = service->origin();
    service.reset();
    {
        SCOPED_TRACE("third run: no service; the same child plays offline and still has the star");
        auto app = launch(origin);
        AppScreen screen(*app);
        ASSERT_TRUE(screen.waitUntil([](const AppScreen& s) {
            return s.shownEndingWith("activeSessionPanel/PanelActiveSession/confirmButton").shown();
        }));
        screen.wait(40);
        screen.look();
        screen.tap(screen.shownEndingWith("/confirmButton"));
        passTheCover(screen);
        EXPECT_EQ(screen.at("Levels/Level1/tile").text, "level 1 StarBronze");
        EXPECT_EQ(screen.at("Levels/Level2/tile").interactable, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, WholeAppTest,
                         ::testing::Values(ReferenceServiceDatabase::Kind::Sqlite,
                                           ReferenceServiceDatabase::Kind::Postgresql),
                         [](const ::testing::TestParamInfo<ReferenceServiceDatabase::Kind>& store) {
                             return store.param == ReferenceServiceDatabase::Kind::Sqlite ? "Sqlite"
                                                                                          : "Postgresql";
                         });

}  // namespace
