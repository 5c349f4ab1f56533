// Characters of UTF-8 text, as the result lines are typed out one character at a time.
#include "game/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Text, CountsAndCutsWholeCharacters) {
    const std::string line = "¡Sí! 5€";
    EXPECT_EQ(Utf8Text::Length(line), 7u);
    EXPECT_EQ(Utf8Text::Prefix(line, 1), "¡");
    EXPECT_EQ(Utf8Text::Prefix(line, 3), "¡Sí");
    EXPECT_EQ(Utf8Text::Prefix(line, 7), line);
    EXPECT_EQ(Utf8Text::Prefix(line, 99), line);
    EXPECT_EQ(Utf8Text::Prefix(line, 0), "");
}

TEST(Utf8Text, BrokenBytesCountAsCharactersOfTheirOwn) {
    const std::string broken =
        "a\x80\x80"
        "b\xC3";
    EXPECT_EQ(Utf8Text::Length(broken), 5u);
    EXPECT_EQ(Utf8Text::Prefix(broken, 2), "a\x80");
    EXPECT_EQ(Utf8Text::Prefix(broken, 5), broken);
}

}  // namespace
