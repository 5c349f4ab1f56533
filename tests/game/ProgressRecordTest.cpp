// The progress record: its members, a round trip, and forgiving decoding of damaged saves.
#include "game/ProgressRecord.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace {

using engine::LogLevel;

// Checks how a progress record is written to JSON and read back, including from damaged text.
// Encoded text is compared after parsing, so member order and spacing are free. LogCapture objects
// collect what is logged while they exist, which shows whether Decode accepted, repaired or
// rejected the text.
TEST(ProgressRecord, EncodesFiveIntegerMembersAndReadsThemBack) {
    const ProgressRecord progress{1, {2, 0, -1, -1}};
    const std::string text = progress.Encode();
    EXPECT_EQ(boost::json::parse(text),
              boost::json::parse(R"({"maxLevel":1,"stars0":2,"stars1":0,"stars2":-1,"stars3":-1})"));
    testing_support::LogCapture log;
    EXPECT_EQ(ProgressRecord::Decode(text), progress);
    EXPECT_TRUE(log.lines().empty());
}

// 2.9 becomes 2, -1.5 becomes -1 and -0.5 becomes 0, all without a log line. The shuffled members
// show that they are found by name.
TEST(ProgressRecord, NumbersAreTruncatedTowardZero) {
    testing_support::LogCapture log;
    const auto progress =
        ProgressRecord::Decode(R"({"stars3":-1.5,"maxLevel":1.9,"stars0":2.9,"stars1":0,"stars2":-0.5})");
    EXPECT_EQ(progress, (ProgressRecord{1, {2, 0, 0, -1}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ProgressRecord, UnreadableTextStartsWithNoProgressAndLogsOneLine) {
    const char* texts[] = {
        "not json",
        "",
        "[1,2]",
        R"({"maxLevel":1,"stars0":2,"stars1":0,"stars2":-1})",
        R"({"maxLevel":"1","stars0":2,"stars1":0,"stars2":-1,"stars3":-1})",
        R"({"maxLevel":1,"stars0":null,"stars1":0,"stars2":-1,"stars3":-1})",
    };
    // One bad or absent member discards the whole record, even where stars0 holds a usable 2.
    for (const char* text : texts) {
        testing_support::LogCapture log;
        EXPECT_EQ(ProgressRecord::Decode(text), ProgressRecord{}) << text;
        EXPECT_EQ(log.count(LogLevel::Warning, "starting with no progress"), 1) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
}

TEST(ProgressRecord, OutOfRangeNumbersAreClampedWithOneLogLine) {
    testing_support::LogCapture log;
    // 1e300 fits no int, so it has to be limited before it is converted. stars3 is in range and so
    // is not named in the log line.
    const auto progress =
        ProgressRecord::Decode(R"({"maxLevel":7,"stars0":9,"stars1":-4,"stars2":1e300,"stars3":2})");
    EXPECT_EQ(progress, (ProgressRecord{3, {2, -1, 2, 2}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(LogLevel::Warning, "clamped maxLevel to 3, stars0 to 2, stars1 to -1, stars2 to 2"),
              1);
}

TEST(ProgressRecord, AGameWithFewerLevelsKeepsProgressInsideThem) {
    testing_support::LogCapture log;
    // With 2 levels the last index is 1, so maxLevel drops from 3 to 1, and the stars of levels 2
    // and 3 become -1 although 0 and 2 are valid values.
    const auto progress =
        ProgressRecord::Decode(R"({"maxLevel":3,"stars0":1,"stars1":2,"stars2":0,"stars3":2})", 2);
    EXPECT_EQ(progress, (ProgressRecord{1, {1, 2, -1, -1}}));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
