// The offline note of the cover and level select: shown only while the started platform has no
// connection, in the language of the screen.
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/ui/Text.h"
#include "game/OfflineNote.h"
#include "platform/core/BixApp.h"
#include "tests/game/GameWorld.h"

namespace {

using game_testing::GameWorld;
using Vorsa::Framework::Managers::BixApp;

// Looks for the offline note on both screens and reads its opening words. Whether it shows depends
// on a started BixApp and its static internetAvailable flag, which the level-select test switches
// directly, running a frame after each change so the scene can react. The cover test makes a new
// world for each language instead, since the device language is set before the scene loads.
class OfflineNoteTest : public ::testing::Test, public GameWorld {
  protected:
    bool shown(std::string_view path) const { return object(path) != nullptr; }
};

TEST_F(OfflineNoteTest, LevelSelectShowsItOnlyWhileThePlatformIsOffline) {
    startAtMain();
    step();
    EXPECT_FALSE(shown("offlineNote")) << "no platform started: nothing to keep for later";
    // Starting with false leaves the platform offline, which is enough to bring up the note in the
    // scene already running.
    world.createObject("BixApp")->addComponent<BixApp>().Initialize(false);
    step();
    ASSERT_TRUE(shown("offlineNote"));
    BixApp::internetAvailable = true;
    step();
    EXPECT_FALSE(shown("offlineNote")) << "back online";
    BixApp::internetAvailable = false;
    step();
    EXPECT_TRUE(shown("offlineNote"));

    const std::pair<const char*, const char*> cases[] = {{"English", "Offline"},
                                                         {"SpanishAndroid", "Sin internet"}};
    for (const auto& [language, start] : cases) {
        // The language changes while the note is visible, so its text must be renewed without
        // loading the scene again.
        engine::toolkit::Localization::setLanguage(language);
        step();
        const auto* text = object("offlineNote/text")->getComponent<engine::toolkit::Label>();
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // opening words and leaves the rest of the sentence free.
        EXPECT_EQ(text->text().rfind(start, 0), 0u) << language << ": " << text->text();
    }
}

TEST_F(OfflineNoteTest, TheCoverShowsItInTheDeviceLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"English", "Offline"}, {"Spanish", "Sin internet"}};
    for (const auto& [language, start] : cases) {
        SCOPED_TRACE(language);
        // Its constructor resets the platform client's static run state, so the second language
        // does not inherit the first one's platform. The fixture's own world stays unused here.
        GameWorld fresh;
        fresh.world.createObject("BixApp")->addComponent<BixApp>().Initialize(false);
        fresh.world.device().systemLanguage = language;
        fresh.world.loadScene("Cover");
        fresh.step(2);
        const engine::SceneObject* note = fresh.object("offlineNote");
        ASSERT_NE(note, nullptr);
        // The cover's note uses a ui Text under "Text", while level select uses a toolkit Label
        // under "text".
        const auto* text = fresh.object("offlineNote/Text")->getComponent<engine::ui::Text>();
        EXPECT_EQ(text->text().rfind(start, 0), 0u) << text->text();
    }
}

}  // namespace
