// The cover: texts and logo in the device language, the language and credits buttons, the bridge's
// language and credits flags, the fades, and a choice made before the saved progress has arrived.
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Cover.h"
#include "platform/core/BixApp.h"
#include "tests/game/GameWorld.h"

namespace {

using game_testing::GameWorld;
using game_testing::kFrame;
using Vorsa::Framework::Managers::BixApp;

// Opens the cover in a headless engine and checks what a player would see and what the bridge
// remembers. openCover sets the device language, loads the scene and runs one frame; a test then
// clicks objects by path and reads captions, the logo picture and colours back from the scene's
// components. Lookup by path finds active objects only, so a hidden button and an absent one look
// the same to shown(). Tests that depend on the platform client create BixApp before opening the
// cover, because level select is reached only once the saved progress has arrived.
class CoverTest : public ::testing::Test, public GameWorld {
  protected:
    // Loads the cover on a device set to a language and runs its first frame.
    Cover& openCover(const std::string& systemLanguage) {
        // Set before the load, so whatever the scene reads while it is made or in its first frame
        // already sees this language.
        world.device().systemLanguage = systemLanguage;
        world.loadScene("Cover");
        step();
        Cover* cover = world.findObjectOfType<Cover>();
        EXPECT_NE(cover, nullptr);
        return *cover;
    }
    // An inactive object or one without a Text gives "(none)", so a missing caption fails as a
    // readable mismatch instead of a null dereference.
    std::string text(std::string_view path) const {
        const engine::SceneObject* found = object(path);
        const auto* shown = found ? found->getComponent<engine::ui::Text>() : nullptr;
        return shown ? shown->text() : "(none)";
    }
    std::string logo() const {
        return object("Logo")->getComponent<engine::render::MeshRenderer>()->material()->picture;
    }
    bool shown(std::string_view path) const { return object(path) != nullptr; }
    ServerComm& bridge() const { return *world.findObjectOfType<ServerComm>(); }
    // The red channel alone serves as the brightness: 0 is black and 1 is the full picture.
    float backgroundLight() const {
        return object("Background")->getComponent<engine::render::MeshRenderer>()->material()->color.r;
    }
};

TEST_F(CoverTest, FollowsTheDeviceLanguage) {
    struct Case {
        const char* device;
        const char* credits;
        const char* back;
        const char* logo;
    };
    // French has no texts of its own here and is expected to get the Spanish captions and logo;
    // only English differs.
    const Case cases[] = {{"English", "Credits", "Back", "GameLogoEnglish"},
                          {"Spanish", "Créditos", "Regresar", "GameLogo"},
                          {"French", "Créditos", "Regresar", "GameLogo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        openCover(c.device);
        EXPECT_EQ(text("Cred/Text"), c.credits);
        // The back button is hidden, so its caption is read through the text changer.
        EXPECT_EQ(world.findObjectOfType<TextChanger>()->_backText->text(), c.back);
        EXPECT_EQ(logo(), c.logo);
        EXPECT_TRUE(shown("Esp") && shown("Eng") && shown("Cred"));
        EXPECT_FALSE(shown("credits") || shown("Regr")) << "hidden when the cover is made";
    }
}

TEST_F(CoverTest, TheCreditsAreMarkedSeenAndTheBackButtonReturns) {
    openCover("Spanish");
    click("Cred");
    EXPECT_TRUE(bridge().sawCredits);
    EXPECT_TRUE(shown("credits") && shown("Regr"));
    EXPECT_FALSE(shown("Esp") || shown("Eng") || shown("Cred"));
    click("Regr");
    EXPECT_FALSE(shown("credits") || shown("Regr"));
    EXPECT_TRUE(shown("Esp") && shown("Eng") && shown("Cred"));
    EXPECT_TRUE(bridge().sawCredits) << "seen stays seen";
}

TEST_F(CoverTest, TheBackgroundFadesInFromBlack) {
    openCover("Spanish");
    // At most one frame of the fade has passed, and 1/64 is about 0.016.
    EXPECT_LT(backgroundLight(), 0.05f);
    step(32);  // half of the one-second fade
    // With the frame run by openCover, 33 frames have passed. 33/64 is about 0.516, which the
    // tolerance of 0.02 allows for.
    EXPECT_NEAR(backgroundLight(), 0.5f, 0.02f);
    step(40);
    EXPECT_FLOAT_EQ(backgroundLight(), 1.0f);
}

TEST_F(CoverTest, TheLogoAndButtonsFadeWithTheBackgroundAndStayTouchable) {
    BixApp& app = world.createObject("BixApp")->addComponent<BixApp>();
    app.Initialize(false);
    openCover("Spanish");
    // A hidden shade counts as fully clear, so the comparisons below need no separate case for it.
    const auto shadeDark = [this] {
        const engine::SceneObject* found = object("Shade");
        return found ? found->getComponent<engine::ui::Image>()->color().a : 0.0f;
    };
    // The shade over the foreground is as dark as the background is dark, in and out.
    for (int frame = 0; frame < 3; ++frame) {
        // Samples the fade after 17, 33 and 49 frames. All three lie inside its 64 frames, so the
        // shade must still be partly dark each time.
        step(16);
        SCOPED_TRACE("fade-in frame " + std::to_string(frame));
        EXPECT_NEAR(shadeDark(), 1.0f - backgroundLight(), 1e-5f);
        EXPECT_GT(shadeDark(), 0.0f);
    }
    step(40);
    EXPECT_FALSE(shown("Shade")) << "nothing left over the bright cover";
    click("Esp");
    EXPECT_EQ(bridge().language, "Spanish");
    // The click has already run one frame, so this samples the fade-out 17 frames after the touch.
    step(16);
    EXPECT_NEAR(shadeDark(), 1.0f - backgroundLight(), 1e-5f);
    EXPECT_GT(shadeDark(), 0.1f) << "the fade-out darkens the logo too";
}

TEST_F(CoverTest, AButtonTouchedDuringTheFadeInStillAnswers) {
    BixApp& app = world.createObject("BixApp")->addComponent<BixApp>();
    app.Initialize(false);
    openCover("Spanish");
    step(8);
    // Without the shade over the button at this moment, the click below would prove nothing.
    ASSERT_TRUE(shown("Shade"));
    click("Eng");
    EXPECT_EQ(bridge().language, "English") << "the shade takes no touches";
}

TEST_F(CoverTest, ChoosingALanguageStoresItsKeyAndFadesOutToLevelSelect) {
    BixApp& app = world.createObject("BixApp")->addComponent<BixApp>();
    app.Initialize(false);
    openCover("Spanish");
    // Goes past the 64 frames of the fade-in, so the click meets a fully bright cover.
    step(70);
    click("Eng");
    EXPECT_EQ(bridge().language, "English");
    EXPECT_EQ(logo(), "GameLogoEnglish") << "swapped before the fade";
    EXPECT_FALSE(shown("Esp") || shown("Eng") || shown("Cred"));
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }, kFrame, 100));
    EXPECT_EQ(GameManager::instance()->GetSceneName(), "Main");
}

TEST_F(CoverTest, AChoiceMadeBeforeTheSavedProgressArrivesWaitsForIt) {
    BixApp& app = world.createObject("BixApp")->addComponent<BixApp>();
    // The star of 1 for level 0 is the mark that the last check looks for, to tell this save from
    // an empty progress.
    BixApp::SaveGameData(R"({"maxLevel":0,"stars0":1,"stars1":-1,"stars2":-1,"stars3":-1})");
    Cover& cover = openCover("Spanish");
    click("Esp");
    // 200 frames are a little over three seconds, so a cover that is still active is waiting for
    // the progress and not merely still fading.
    step(200);
    EXPECT_EQ(world.activeSceneName(), "Cover") << "level select waits while nothing has loaded";
    EXPECT_FALSE(cover.ready());
    EXPECT_LT(backgroundLight(), 0.01f) << "dark at the end of the fade";

    app.Initialize(false);
    // The screen is already dark and the choice already made, so the change must follow within 10
    // frames, about 0.16 seconds.
    ASSERT_TRUE(stepUntil([this] { return world.activeSceneName() == "Main"; }, kFrame, 10));
    step();
    EXPECT_EQ(GameManager::instance()->GetLevelStar(0), 1) << "the saved progress, not an empty one";
}

}  // namespace
