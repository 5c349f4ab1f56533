// The presentation's automation commands: pointer, typing, tapping objects, screenshots, the sound
// log, and screen rectangles in the tree.
#include "engine/audio/AudioSource.h"
#include "engine/automation/AutomationSession.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <boost/json.hpp>

#include <filesystem>
#include <vector>

namespace {

using engine::ui::Controls;

// Commands go to the automation session as lines of text; the tests check both the JSON answer and
// what happened in the UI. The constructor has to extend the session with the presentation before
// the first command, since that adds the commands tested here. ask() sends one line and parses the
// reply, and entry() picks one object out of a tree reply. Pointer and typing commands are
// followed by "step 1" before their effect on a control is read.
class AutomationCommandsTest : public testing_support::UiFixture {
  protected:
    AutomationCommandsTest() { presentation.extend(session); }
    boost::json::object ask(const std::string& line) {
        // An answer that is not a JSON object throws here and fails the test.
        return boost::json::parse(session.answer(line)).as_object();
    }
    // Gives a pointer into the tree, or null when no object has that path, so callers must keep
    // the tree in a variable while they use the result.
    const boost::json::object* entry(const boost::json::object& tree, const std::string& path) {
        for (const auto& object : tree.at("objects").as_array()) {
            if (object.as_object().at("path") == boost::json::string_view(path)) {
                return &object.as_object();
            }
        }
        return nullptr;
    }

    engine::AutomationSession session{world};
};

TEST_F(AutomationCommandsTest, TapClicksTheCentreOfAnObjectAndTypeFillsTheFocusedField) {
    auto& name = Controls::inputField(nullptr, "Name Field", {100, 100, 400, 60}, "Name");
    auto& ok = Controls::button(nullptr, "OK", {100, 300, 200, 80}, "OK");
    int clicks = 0;
    ok.onClick.subscribe([&clicks] { ++clicks; });
    ask("step 1");
    const auto tapped = ask("tap Name Field");
    EXPECT_EQ(tapped.at("ok"), true);
    // The field starts at x = 100 and is 400 wide, so its centre is at 300.
    EXPECT_EQ(tapped.at("x").to_number<double>(), 300.0);
    ask("step 1");
    ask("type Ana  María");
    ask("step 1");
    EXPECT_EQ(name.text(), "Ana María") << "words are joined by single spaces";

    // (200, 340) is the centre of OK: 100 + 200 / 2 and 300 + 80 / 2.
    ask("click 200 340");
    ask("step 1");
    EXPECT_EQ(clicks, 1);
    ask("press 200 340");
    // x = 900 is well outside the button, which ends at 300, so press and release make no click.
    ask("release 900 340");
    ask("step 1");
    EXPECT_EQ(clicks, 1);

    // An unknown object, a coordinate that is not a number and a missing argument are each
    // answered with ok false instead of an exception.
    EXPECT_EQ(ask("tap Nowhere").at("ok"), false);
    EXPECT_EQ(ask("click 1 two").at("ok"), false);
    EXPECT_EQ(ask("type").at("ok"), false);
}

TEST_F(AutomationCommandsTest, TheTreeGivesScreenRectanglesAndInteractableStates) {
    auto& ok = Controls::button(nullptr, "OK", {100, 300, 200, 80}, "OK");
    ok.setInteractable(false);
    // Created without any component, so its entry must leave out both keys, not hold empty ones.
    world.createObject("Plain");
    ask("step 1");
    const auto tree = ask("tree");
    const auto* button = entry(tree, "OK");
    ASSERT_TRUE(button);
    std::vector<double> rect;
    for (const auto& number : button->at("rect").as_array()) {
        // to_number() accepts an integer or a floating-point JSON number, so the test does not
        // depend on how the rectangle is written.
        rect.push_back(number.to_number<double>());
    }
    EXPECT_EQ(rect, (std::vector<double>{100.0, 300.0, 200.0, 80.0}));
    EXPECT_EQ(button->at("interactable"), false);
    const auto* plain = entry(tree, "Plain");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->contains("rect"));
    EXPECT_FALSE(plain->contains("interactable"));
}

using testing_support::FileSizeLimit;

TEST_F(AutomationCommandsTest, AScreenshotTheDiskCannotHoldAnswersAnErrorAndLeavesTheEarlierFileWhole) {
    const std::filesystem::path file = data.path() / "screen.png";
    ASSERT_EQ(ask("screenshot " + file.string()).at("ok"), true);
    const auto whole = engine::Storage::readAllText(file);
    ASSERT_TRUE(whole);
    Controls::button(nullptr, "OK", {100, 300, 200, 80}, "OK");  // a different picture
    {
        // Half the size of the first picture, so the second write should fail part of the way
        // through. The limit object lives only in this block, and the checks after it run without
        // it.
        const FileSizeLimit limit(whole->size() / 2);
        EXPECT_EQ(ask("screenshot " + file.string()).at("ok"), false);
    }
    // Byte for byte the first picture: a failed write must not touch the file already there.
    EXPECT_EQ(engine::Storage::readAllText(file), whole);
    // Nor may a partly written temporary file stay behind next to it.
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("screen.png.tmp")) << entry.path();
    }
}

TEST_F(AutomationCommandsTest, ScreenshotsAndTheSoundLog) {
    const auto file = (data.path() / "screen.png").string();
    const auto shot = ask("screenshot " + file);
    EXPECT_EQ(shot.at("ok"), true);
    EXPECT_EQ(shot.at("width"), 1280);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The command does not create folders that are missing.
    EXPECT_EQ(ask("screenshot " + (data.path() / "no-such-folder" / "x.png").string()).at("ok"), false);
    EXPECT_EQ(ask("screenshot shot.jpg").at("ok"), false);

    auto& source = world.createObject("Speaker")->addComponent<engine::audio::AudioSource>();
    source.setClip(engine::audio::AudioClip::named("Success"));
    source.play();
    const auto sounds = ask("sounds");
    ASSERT_EQ(sounds.at("sounds").as_array().size(), 1u);
    EXPECT_EQ(sounds.at("sounds").as_array()[0].as_object().at("clip"), "Success");
    EXPECT_EQ(sounds.at("sounds").as_array()[0].as_object().at("source"), "Speaker");
    EXPECT_TRUE(ask("sounds").at("sounds").as_array().empty()) << "each answer has the sounds since the last";
}

}  // namespace
