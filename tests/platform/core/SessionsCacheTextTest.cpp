// The capped text of the session cache: its size measure and that cutting the front of the text
// gives what serialising the remaining sessions would.
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/SessionsCacheText.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::SessionsCacheText;
using Vorsa::Framework::Utils::VorsaSerialization;

// Feeds Utf16Bytes a table of strings, then holds SessionsCacheText::Write to what
// VorsaSerialization::ToJson gives for the same sessions. The caches are built with session(), cut
// down by hand where sessions should be dropped, and serialised again to get the expected text and
// size. Write reports through its output string and its result together, so the tests check the
// two against each other.
struct SizeCase {
    std::string text;
    std::int64_t utf16Bytes;
};

class Utf16SizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Utf16SizeTest, CountsTwoBytesPerUtf16CodeUnit) {
    EXPECT_EQ(SessionsCacheText::Utf16Bytes(GetParam().text), GetParam().utf16Bytes);
}

// The last text adds up one of each kind: a is 2, the two-byte letter 2, the three-byte sign 2,
// the four-byte character 4 because it needs a surrogate pair, and z 2, so 12. Its UTF-8 length is
// 11, so counting or doubling the bytes would not pass.
INSTANTIATE_TEST_SUITE_P(Texts, Utf16SizeTest,
                         ::testing::Values(SizeCase{"", 0}, SizeCase{"abc", 6}, SizeCase{"\xC3\xB1", 2},
                                           SizeCase{"\xE2\x82\xAC", 2}, SizeCase{"\xF0\x9F\x98\x80", 4},
                                           SizeCase{"a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80z", 12}),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param.text); });

BixApp::GameSessionData session(const std::string& id, const std::string& line) {
    BixApp::GameSessionData s;
    s.player_id = id;
    s.game_id = 12;
    s.game_info = {line};
    s.date_start = "2019-03-07 09:05:00";
    s.date_end = "2019-03-07 09:35:00";
    return s;
}

TEST(SessionsCacheTextTest, UnderTheCapTheTextIsTheCodecsText) {
    BixApp::ReportSessionsData cache;
    EXPECT_EQ(
        [&] {
            std::string out;
            SessionsCacheText::Write(cache, 1000, out);
            return out;
        }(),
        R"({"game_sessions":[]})");
    cache.game_sessions = {session("1", "a\xC3\xB1"), session("2", "\xF0\x9F\x98\x80")};
    std::string out;
    // The limit is 1,048,576 bytes, far above two short sessions, so nothing may be dropped.
    const auto result = SessionsCacheText::Write(cache, 1 << 20, out);
    EXPECT_EQ(out, VorsaSerialization::ToJson(cache));
    EXPECT_EQ(result.droppedSessions, 0u);
    EXPECT_EQ(result.size, SessionsCacheText::Utf16Bytes(out));
}

TEST(SessionsCacheTextTest, OverTheCapTheOldestGoFirstAndEachSizeIsTheSizeOfTheTextLeft) {
    BixApp::ReportSessionsData cache;
    for (int i = 0; i < 5; ++i) {
        cache.game_sessions.push_back(session(std::to_string(i), std::string(100, 'x')));
    }
    BixApp::ReportSessionsData lastTwo;
    lastTwo.game_sessions.assign(cache.game_sessions.begin() + 3, cache.game_sessions.end());
    // The limit is exactly the size of the last two sessions, so a text that just reaches the cap
    // must be kept; dropping a fourth session would mean the comparison is too strict.
    const std::int64_t limit = SessionsCacheText::Utf16Bytes(VorsaSerialization::ToJson(lastTwo));

    std::string out;
    const auto result = SessionsCacheText::Write(cache, limit, out);
    EXPECT_EQ(result.droppedSessions, 3u);
    EXPECT_EQ(out, VorsaSerialization::ToJson(lastTwo));
    EXPECT_EQ(result.size, limit);
    ASSERT_EQ(result.sizeAfterDrop.size(), 3u);
    for (std::size_t dropped = 1; dropped <= 3; ++dropped) {
        BixApp::ReportSessionsData left;
        left.game_sessions.assign(cache.game_sessions.begin() + static_cast<std::ptrdiff_t>(dropped),
                                  cache.game_sessions.end());
        // Entry 0 is the size after the first drop, with four sessions left, and entry 2 is the
        // size with two left, which equals the limit.
        EXPECT_EQ(result.sizeAfterDrop[dropped - 1],
                  SessionsCacheText::Utf16Bytes(VorsaSerialization::ToJson(left)));
    }
}

TEST(SessionsCacheTextTest, ASessionLargerThanTheCapLeavesAnEmptyCache) {
    BixApp::ReportSessionsData cache;
    cache.game_sessions = {session("1", std::string(1000, 'x'))};
    std::string out;
    const auto result = SessionsCacheText::Write(cache, 100, out);
    EXPECT_EQ(out, R"({"game_sessions":[]})");
    EXPECT_EQ(result.droppedSessions, 1u);
    // The empty text has 20 characters, so 40 bytes, and fits the limit of 100 that the
    // 1000-character line alone exceeds.
    EXPECT_EQ(result.size, 40);
}

}  // namespace
