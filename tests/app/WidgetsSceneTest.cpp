// The review scene through the real binary: every control is there, it answers the pointer, and a
// headless screenshot of it is written, with nothing logged as an error.
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the real program once on the widgets scene with a prepared command file, then judges it by
// what it leaves behind: the answers, the picture and the log. The answers are matched to the
// commands by position, so adding or removing a command shifts the indexes used further down. The
// tree is taken after both taps, which lets one snapshot show the controls as well as the effect
// of the clicks.
TEST(WidgetsScene, ShowsEveryControlAndTakesClicks) {
    testing_support::TempDirectory dir;
    const auto shot = dir.path() / "widgets.png";
    // Each tap is followed by a frame before the tree is read, so the scene can react first. A
    // path may contain spaces, as "Engine UI/Form/Accept" does.
    const std::string commands =
        "step 60\ntap Toolkit/Tile 0\nstep 1\ntap Engine UI/Form/Accept\nstep 1\ntree\n"
        "screenshot " +
        shot.string() + "\nquit\n";
    ASSERT_TRUE(engine::Storage::writeAllText(dir.path() / "in.txt", commands));
    const std::string line =
        std::string(SUMAS_BINARY) + " --headless --automation --scene widgets --data-dir '" +
        (dir.path() / "data").string() + "' < '" + (dir.path() / "in.txt").string() + "' > '" +
        (dir.path() / "out.txt").string() + "' 2> '" + (dir.path() / "log.txt").string() + "'";
    // Stops the test on a failed run, since the files read below would then mean nothing.
    ASSERT_EQ(std::system(line.c_str()), 0);

    std::vector<boost::json::object> answers;
    std::istringstream lines(engine::Storage::readAllText(dir.path() / "out.txt").value_or(""));
    for (std::string text; std::getline(lines, text);) {
        answers.push_back(boost::json::parse(text).as_object());
    }
    // One answer per command: step, tap, step, tap, step, tree, screenshot, quit. The tree is
    // therefore answer 5 and the screenshot answer 6.
    ASSERT_EQ(answers.size(), 8u);
    std::set<std::string> components;
    std::set<std::string> texts;
    // Names and texts from the whole tree are pooled in sets, so the checks below tell that
    // something is present, not how often or on which object.
    for (const auto& object : answers[5].at("objects").as_array()) {
        for (const auto& name : object.as_object().at("components").as_array()) {
            components.insert(std::string(name.as_string()));
        }
        // Not every object has a "text" entry, so it is looked up without requiring it.
        if (const auto* text = object.as_object().if_contains("text")) {
            texts.insert(std::string(text->as_string()));
        }
    }
    for (const char* type :
         {"engine.ui.Text", "engine.ui.Image", "engine.ui.RawImage", "engine.ui.Button", "engine.ui.Toggle",
          "engine.ui.InputField", "engine.ui.Dropdown", "engine.ui.CanvasGroup", "engine.ui.ScrollBar",
          "engine.ui.ScrollView", "engine.ui.InputDispatcher", "engine.toolkit.Label",
          "engine.toolkit.Sprite", "engine.toolkit.FilledSprite", "engine.toolkit.Button",
          "engine.toolkit.InputCamera", "engine.render.MeshRenderer"}) {
        EXPECT_EQ(components.count(type), 1u) << type;
    }
    EXPECT_EQ(texts.count("Total 3"), 1u) << "the tile click reached the tile";
    EXPECT_EQ(texts.count("Privacy notice: <color=#2e9e44>accepted</color>"), 1u)
        << "the toggle click was logged";

    EXPECT_EQ(answers[6].at("ok"), true);
    engine::render::Texture picture;
    // Decoding the file proves that a real picture was written, which the "ok" answer alone
    // wouldn't show.
    ASSERT_TRUE(picture.loadImage(engine::Storage::readAllText(shot).value_or("")));
    EXPECT_EQ(picture.width(), 1280);
    EXPECT_EQ(picture.height(), 720);
    // Searches the program's whole error stream, so an error logged at any point of the run fails
    // the test.
    EXPECT_EQ(engine::Storage::readAllText(dir.path() / "log.txt").value_or("").find("[error]"),
              std::string::npos);
}

}  // namespace
