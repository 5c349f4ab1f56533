// Command-line options of sumas.
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

// Checks the option parser from both sides: lists it must accept, lists it must refuse, and the
// usage text that has to match them. A parse gives a result that tests false on refusal, with the
// reason written to the error string passed in. The last test feeds the parser valid lists and
// looks each option up in the usage text.
TEST(AppOptions, ValidOptionLists) {
    std::string error;
    const auto options = app::parseOptions(
        {"--headless", "--automation", "--scene", "Play", "--data-dir", "/tmp/d", "--seed", "42",
         "--settings", "s.json", "--set", "debug=1", "--assets-dir", "/game", "--assets-dir", "/client"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->automation);
    EXPECT_EQ(options->scene, "Play");
    EXPECT_EQ(options->dataDirectory, "/tmp/d");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->settingsFile, "s.json");
    EXPECT_EQ(options->assignments, std::vector<std::string>{"debug=1"});
    // A repeated option adds to the list rather than replacing the earlier value, and the order
    // given is kept.
    EXPECT_EQ(options->assetsDirectories, (std::vector<std::string>{"/game", "/client"})) << "in order";
    // No option is mandatory, so an empty list parses too.
    EXPECT_TRUE(app::parseOptions({}, error));
}

TEST(AppOptions, BadOptionListsAreRefusedWithAReason) {
    // Covers a missing value, a negative seed, a number with trailing letters, an assignment
    // without "=" or without a name, and an unknown option. "--automation" is refused here because
    // it stands without "--headless"; the pair is accepted in the other tests.
    const std::vector<std::vector<std::string>> bad = {
        {"--scene"},          {"--assets-dir"}, {"--seed", "-1"}, {"--seed", "12x"},
        {"--set", "novalue"}, {"--set", "=x"},  {"--automation"}, {"--fullscreen-please"},
    };
    for (const auto& arguments : bad) {
        std::string error;
        EXPECT_FALSE(app::parseOptions(arguments, error)) << arguments.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(AppOptions, UsageExplainsEveryAcceptedOption) {
    // Each option the parser accepts starts its own explained line of the usage text.
    const std::vector<std::vector<std::string>> accepted = {
        {"--headless"},
        {"--headless", "--automation"},
        {"--scene", "Play"},
        {"--data-dir", "d"},
        {"--assets-dir", "a"},
        {"--seed", "1"},
        {"--settings", "s"},
        {"--set", "a=b"},
        {"--help"},
    };
    const std::string text = app::usage();
    for (const auto& arguments : accepted) {
        std::string error;
        ASSERT_TRUE(app::parseOptions(arguments, error)) << error;
        // Picks the option under test: for "--headless --automation" the second word, as it starts
        // with "--"; for "--scene Play" the first, as "Play" is only its value.
        const std::string& option =
            arguments.size() > 1 && arguments[1].starts_with("--") ? arguments[1] : arguments[0];
        // The space or comma after the name keeps "--set" from being found in the line of
        // "--settings".
        const bool explained = text.find("\n  " + option + " ") != std::string::npos ||
                               text.find("\n  " + option + ",") != std::string::npos;
        EXPECT_TRUE(explained) << option;
    }
    EXPECT_NE(text.find(", -h "), std::string::npos);
}

}  // namespace
