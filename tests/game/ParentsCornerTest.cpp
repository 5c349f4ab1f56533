// The parents' corner on level select: its entry goes through the parental gate, and when shown it
// draws the figures of the runs the device holds.
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "game/ParentsCorner.h"
#include "game/PlayHistory.h"
#include "platform/core/PlatformDateTime.h"
#include "platform/ui/BixAppUI.h"
#include "platform/ui/ParentalGate.h"
#include "platform/ui/layout/BixAppUITemplate.h"
#include "tests/game/GameWorld.h"

namespace {

using game_testing::GameWorld;
using Vorsa::Framework::Managers::PlatformDateTime;

// Pins the clock to 10 March 2026, 18:00, so that the run dates written in the tests are today and
// yesterday whatever day the tests run on.
class ParentsCornerTest : public ::testing::Test, public GameWorld {
  protected:
    // Both calls go to the classes and not to an instance, so what they set outlasts a test. They
    // are made before any scene is loaded.
    ParentsCornerTest() {
        ParentsCorner::ResetRunState();
        PlatformDateTime::SetNowSource([] { return PlatformDateTime{2026, 3, 10, 18, 0, 0}; });
    }
    // The empty source takes the fixed date away again, so that tests run later do not inherit it.
    ~ParentsCornerTest() override { PlatformDateTime::SetNowSource({}); }

    // The search result is used unchecked: call this only once a scene holding the corner is
    // loaded, as after startAtMain().
    ParentsCorner& corner() { return *world.findObjectOfType<ParentsCorner>(); }
    // A path that leads to no object gives "(not shown)", so a comparison fails with a readable
    // text instead of a crash. An object that exists must carry a Label.
    std::string textOf(std::string_view path) {
        const engine::SceneObject* shown = object(path);
        return shown ? shown->getComponent<engine::toolkit::Label>()->text() : "(not shown)";
    }
};

TEST_F(ParentsCornerTest, TheGrownUpsButtonOpensNothingWithoutTheGate) {
    startAtMain();
    step(40);
    ASSERT_NE(object("GrownUps"), nullptr);
    click("GrownUps");
    step();
    EXPECT_EQ(object("ParentsCorner"), nullptr);
}

// The UI root of the platform over level select, its splash put away, as the game has it after start.
class ParentsCornerWithGateTest : public ParentsCornerTest {
  protected:
    // To be called before startAtMain(): the root is kept across loads, so that the gate is still
    // there when level select opens.
    Vorsa::Framework::UI::ParentalGate& gate() {
        engine::SceneObject* root = world.instantiate(Vorsa::Framework::UI::BixAppUITemplate::kName);
        world.keepAcrossLoads(root);
        auto* ui = root->getComponent<Vorsa::Framework::UI::BixAppUI>();
        ui->splashScreen->object().setActive(false);
        return *ui->parentalGate.get();
    }
    // Presses the gate's keys for a number, then OK, as a grown-up does.
    void answer(Vorsa::Framework::UI::ParentalGate& asked, int number) {
        // The keys are named after decimal digits: 42 presses key4, key2 and then keyOk. The
        // number must not be negative, since its sign would be looked for as a key.
        for (const char digit : std::to_string(number)) {
            pressKey(asked, std::string("key") + digit);
        }
        pressKey(asked, "keyOk");
        step(30);
    }
    // A missing key ends this helper only. The failure is recorded, but answer() goes on with its
    // next key.
    void pressKey(Vorsa::Framework::UI::ParentalGate& asked, const std::string& key) {
        const engine::SceneObject* button = asked.object().findChild("panelGate/" + key);
        ASSERT_NE(button, nullptr) << key;
        click(*button);
    }
};

TEST_F(ParentsCornerWithGateTest, TheGrownUpsButtonOpensTheCornerOnlyForTheRightAnswer) {
    Vorsa::Framework::UI::ParentalGate& asked = gate();
    startAtMain();
    step(40);
    click("GrownUps");
    step(30);
    ASSERT_TRUE(asked.IsAsking());
    EXPECT_EQ(object("ParentsCorner"), nullptr) << "nothing before the answer";
    // The factors are read from the gate while it asks, so the test holds for whichever sum was
    // chosen. One more than the product is wrong for any pair.
    answer(asked, asked.FirstFactor() * asked.SecondFactor() + 1);
    EXPECT_EQ(object("ParentsCorner"), nullptr) << "a wrong answer opens nothing";
    step(64);  // the gate has gone away

    click("GrownUps");
    step(30);
    ASSERT_TRUE(asked.IsAsking());
    // The factors are read afresh here and not kept from the first question, as the second click
    // may have asked another one.
    answer(asked, asked.FirstFactor() * asked.SecondFactor());
    EXPECT_NE(object("ParentsCorner"), nullptr);
}

TEST_F(ParentsCornerWithGateTest, OnlyAGrownUpDismissesTheSeeYouTomorrowScreen) {
    Vorsa::Framework::UI::ParentalGate& asked = gate();
    // The limit is 15 minutes and the run lasts 15 * 60 = 900 seconds, so the screen asserted
    // below must come at the limit itself, not only past it.
    world.preferences().setInt("sumas.dailyLimit", 15);
    PlayRun run;
    run.level = 1;
    run.seconds = 15.0f * 60.0f;
    run.date = "2026-03-10 09:00:00";
    // Saved before startAtMain(), because the history has to be in place when level select opens
    // and compares it with the limit.
    ASSERT_TRUE(PlayHistory::Save({run}));
    startAtMain();
    step(40);
    ASSERT_NE(object("SeeYouTomorrow"), nullptr);
    click("SeeYouTomorrow/GrownUps");
    step(30);
    ASSERT_TRUE(asked.IsAsking());
    answer(asked, asked.FirstFactor() * asked.SecondFactor());
    EXPECT_EQ(object("SeeYouTomorrow"), nullptr);
    // Loading the scene again shows that the dismissal is not tied to the objects of the scene in
    // which it was given.
    world.loadScene("Main");
    step(2);
    EXPECT_EQ(object("SeeYouTomorrow"), nullptr) << "play goes on for the rest of the day";
}

TEST_F(ParentsCornerTest, ShowsTheSummaryRowsAndBarsOfTheHistory) {
    PlayRun run;
    // Eight sums in 120 seconds make 4.0 a minute, and yesterday's four in 60 seconds make the
    // same, hence "steady at 4.0" in the summary. A maxLevel of 1 means that level 1 is passed and
    // level 2 open.
    run.level = 1;
    run.maxLevel = 1;
    run.sums = 8;
    run.seconds = 120.0f;
    run.stars = 2;
    run.success = 1;
    run.date = "2026-03-10 09:00:00";
    PlayRun yesterday = run;
    yesterday.date = "2026-03-09 09:00:00";
    yesterday.sums = 4;
    yesterday.seconds = 60.0f;
    ASSERT_TRUE(PlayHistory::Save({yesterday, run}));
    startAtMain();
    step(40);
    // Set before Show(), which builds the texts, so that the summary is compared in English.
    engine::toolkit::Localization::setLanguage("English");
    corner().Show();
    step();

    EXPECT_EQ(textOf("ParentsCorner/Summary"),
              "2 runs this week, level 2 open, sums per minute steady at 4.0");
    EXPECT_EQ(textOf("ParentsCorner/ProgressChart/Level1/runs"), "2 runs");
    EXPECT_EQ(textOf("ParentsCorner/ProgressChart/Level2/runs"), "0 runs");
    // The points are numbered by run: two timed runs reach point2, and a point3 would mean that a
    // run was charted twice.
    EXPECT_NE(object("ParentsCorner/ProgressChart/Level1/point2"), nullptr);
    EXPECT_EQ(object("ParentsCorner/ProgressChart/Level1/point3"), nullptr);
    const std::vector<float>& bars = world.findObjectOfType<MinutesChart>()->barHeights();
    ASSERT_EQ(bars.size(), PlayFigures::kDays);
    // The last bar, index 13, is today and index 12 yesterday. Comparing the two checks the scale,
    // 120 seconds against 60, without fixing a height in pixels.
    EXPECT_EQ(bars[13], 2.0f * bars[12]) << "two minutes today, one yesterday";
    EXPECT_EQ(bars[0], 0.0f);

    corner().Show();  // shown again: the pieces are rebuilt, not added twice
    step();
    // Four children are one set of levels. Had the second Show() added to the first, there would
    // be eight.
    EXPECT_EQ(object("ParentsCorner/ProgressChart")->children().size(), 4u);
    click("ParentsCorner/Close");
    EXPECT_EQ(object("ParentsCorner"), nullptr);
}

}  // namespace
