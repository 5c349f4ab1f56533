// The automation protocol: one JSON answer per command, bad commands answered and survived.
#include "engine/automation/AutomationSession.h"
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <sstream>

namespace {

// Tests the automation session inside the process, by giving it command lines and reading its JSON
// answers. This component is the probe: it supplies a text for the tree and remembers whether a
// key release reached it. The fixture puts it in a small scene with a tagged panel and a hidden
// object, and the tests send lines through ask(), or through run() for a whole stream.
class Captioned : public engine::Component {
  public:
    bool sawUpRelease{false};
    std::optional<std::string> displayText() const override { return "Hola"; }

  protected:
    void onUpdate() override {
        // A release is reported for a single frame only, so the flag latches and can still be read
        // after later frames.
        sawUpRelease = sawUpRelease || engine::Keyboard::current().releasedThisFrame(engine::Key::UpArrow);
    }
};

class AutomationTest : public ::testing::Test {
  protected:
    AutomationTest() {
        // The scene has to be registered before it can be loaded by name. The order of creation is
        // relied on by the tree test, which expects Panel, Label and Hidden at 0, 1 and 2.
        world.registerScene("Main", [](engine::Engine& e) {
            engine::SceneObject* panel = e.createObject("Panel");
            panel->setTag("Main");
            e.createObject("Label", panel)->addComponent<Captioned>();
            e.createObject("Hidden", panel)->setActive(false);
        });
        world.loadScene("Main");
    }
    boost::json::object ask(std::string_view line) {
        // Parsing throws on text that isn't valid JSON, so a malformed answer fails the test that
        // asked.
        return boost::json::parse(session.answer(line)).as_object();
    }

    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::AutomationSession session{world};
};

TEST_F(AutomationTest, StepAnswersFrameCountAndGameTime) {
    auto reply = ask("step 3");
    EXPECT_EQ(reply.at("ok"), true);
    EXPECT_EQ(reply.at("frame").to_number<int>(), 3);
    // Without a length a frame lasts 1/60 second, so three make 0.05.
    EXPECT_NEAR(reply.at("time").to_number<double>(), 0.05, 1e-6);
    reply = ask("step 2 0.5");
    EXPECT_EQ(reply.at("frame").to_number<int>(), 5);
    // The time adds up over commands: 0.05 + 2 * 0.5 = 1.05.
    EXPECT_NEAR(reply.at("time").to_number<double>(), 1.05, 1e-6);
}

TEST_F(AutomationTest, NumbersAreWrittenPlainlyNotInExponentForm) {
    // The whole text is compared, because a parsed number would hide how it was written: 126 and
    // 1.26E2 read the same.
    EXPECT_EQ(session.answer("step 4 0.25"), R"({"ok":true,"frame":4,"time":1})");
    EXPECT_EQ(session.answer("step 1 125"), R"({"ok":true,"frame":5,"time":126})");
}

TEST_F(AutomationTest, TreeListsEveryObjectWithComponentsAndText) {
    const auto reply = ask("tree");
    EXPECT_EQ(reply.at("scene"), "Main");
    const auto& objects = reply.at("objects").as_array();
    ASSERT_EQ(objects.size(), 3u);
    const auto& label = objects[1].as_object();
    EXPECT_EQ(label.at("path"), "Panel/Label");
    EXPECT_EQ(label.at("text"), "Hola");
    EXPECT_EQ(label.at("active"), true);
    ASSERT_EQ(label.at("components").as_array().size(), 1u);
    EXPECT_NE(label.at("components").as_array()[0].as_string().find("Captioned"), std::string::npos);
    EXPECT_EQ(objects[0].as_object().at("tag"), "Main");
    // An inactive object is still listed, marked as not active.
    EXPECT_EQ(objects[2].as_object().at("active"), false);
}

TEST_F(AutomationTest, KeyIsReleasedInTheNextFrame) {
    EXPECT_EQ(ask("key UpArrow").at("ok"), true);
    // The key command only prepares the input; the component sees the release when a frame runs.
    ask("step 1");
    const auto* label = world.find("Panel/Label")->getComponent<Captioned>();
    EXPECT_TRUE(label->sawUpRelease);
}

TEST_F(AutomationTest, PausedAppRunsNoFrames) {
    ask("step 1");
    ask("pause");
    // The step is answered normally but runs nothing: the frame count stays at 1, and "paused"
    // tells why.
    auto reply = ask("step 10");
    EXPECT_EQ(reply.at("frame").to_number<int>(), 1);
    EXPECT_EQ(reply.at("paused"), true);
    ask("resume");
    // Frame 2 shows that the ten steps asked for during the pause were dropped, not saved up.
    EXPECT_EQ(ask("step 1").at("frame").to_number<int>(), 2);
}

TEST_F(AutomationTest, BadCommandsAreAnsweredAndTheSessionGoesOn) {
    // Covers an unknown command, missing arguments, a count or frame length that is not a number
    // or is negative, and an unknown key.
    const char* bad[] = {"jump", "step", "step x", "step -1", "step 1 abc", "step 1 -0.5", "key", "key Nope"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const auto reply = ask(line);
        EXPECT_EQ(reply.at("ok"), false);
        EXPECT_FALSE(reply.at("error").as_string().empty());
    }
    // Shows that the session still works after all the refused lines.
    EXPECT_EQ(ask("step 1").at("ok"), true);
}

TEST_F(AutomationTest, RunAnswersEachLineUntilQuit) {
    // Five lines, of which "step 2", "bogus" and "quit" are answered; the refused one doesn't end
    // the loop.
    std::istringstream input("step 2\n\nbogus\nquit\nstep 1\n");
    std::ostringstream output;
    session.run(input, output);
    std::istringstream lines(output.str());
    std::vector<std::string> answers;
    for (std::string line; std::getline(lines, line);) {
        answers.push_back(line);
    }
    ASSERT_EQ(answers.size(), 3u);  // the blank line gets no answer; nothing after quit runs
    EXPECT_EQ(answers[2], R"({"ok":true})");
    EXPECT_TRUE(session.finished());
    // Quit ends both the session and the engine, so a host loop watching either one would stop.
    EXPECT_TRUE(world.hasQuit());
}

}  // namespace
