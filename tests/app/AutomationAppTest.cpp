// The real sumas binary driven through its automation session on standard input and output.
#include "engine/storage/Storage.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs sumas with the given options and commands; returns its answer lines and exit status.
std::vector<boost::json::object> runSumas(const testing_support::TempDirectory& dir,
                                          const std::string& options, const std::string& commands,
                                          int& status) {
    const auto input = dir.path() / "commands.txt";
    const auto output = dir.path() / "answers.txt";
    EXPECT_TRUE(engine::Storage::writeAllText(input, commands));
    // The paths are in single quotes so that spaces in them survive the shell. The options are
    // left unquoted on purpose, so "--seed 3" arrives as two arguments. Errors go to a separate
    // log and can't mix with the JSON answers.
    const std::string line = std::string(SUMAS_BINARY) + " --headless --automation --data-dir '" +
                             (dir.path() / "data").string() + "' " + options + " < '" + input.string() +
                             "' > '" + output.string() + "' 2> '" + (dir.path() / "log.txt").string() + "'";
    // The value is what std::system returns, not a plain exit code on every platform, so callers
    // only compare it with 0.
    status = std::system(line.c_str());
    std::vector<boost::json::object> answers;
    std::istringstream lines(engine::Storage::readAllText(output).value_or(""));
    for (std::string text; std::getline(lines, text);) {
        boost::system::error_code error;
        auto value = boost::json::parse(text, error);
        // A line that isn't valid JSON fails the test but doesn't end the loop, so the later
        // answers are still collected.
        EXPECT_FALSE(error) << text;
        if (!error && value.is_object()) {
            answers.push_back(value.as_object());
        }
    }
    return answers;
}

// Seven commands go in and seven answers must come out, matched by position. The unknown command
// "fly" in the middle gets an answer of its own and doesn't end the session.
TEST(AutomationApp, AnswersOneJsonLinePerCommandAndQuits) {
    testing_support::TempDirectory dir;
    int status = -1;
    const auto answers =
        runSumas(dir, "--seed 3", "step 2\ntree\nfly\nkey UpArrow\npause\nresume\nquit\n", status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[0].at("frame").to_number<int>(), 2);
    EXPECT_EQ(answers[1].at("scene"), "Start");
    EXPECT_EQ(answers[2].at("ok"), false);
    // These are the answers to key, pause, resume and quit.
    for (std::size_t i : {3u, 4u, 5u, 6u}) {
        EXPECT_EQ(answers[i].at("ok"), true);
    }
}

TEST(AutomationApp, StartsAtANamedSceneAndRefusesUnknownOnes) {
    testing_support::TempDirectory dir;
    int status = -1;
    const auto answers = runSumas(dir, "--scene Main", "tree\n", status);
    // There is no quit command here: the end of the input also ends the program with success.
    EXPECT_EQ(status, 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].at("scene"), "Main");
    // The answers are ignored, as only the failing status matters for an unknown scene.
    runSumas(dir, "--scene Nowhere", "tree\n", status);
    EXPECT_NE(status, 0);
}

}  // namespace
