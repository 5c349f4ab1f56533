// The platform date-time text: writing, reading back, and what counts as the earliest date.
#include "platform/core/PlatformDateTime.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using Vorsa::Framework::Managers::PlatformDateTime;

// A date and the exact text it is written as. Since the test goes both ways, the text has to be in
// the written form: "2019-3-7 9:5:0" can be read but would not come back from ToText.
struct TextCase {
    PlatformDateTime date;
    std::string text;
};

class PlatformDateTimeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlatformDateTimeText, WritesTheTextAndReadsItBack) {
    EXPECT_EQ(GetParam().date.ToText(), GetParam().text);
    EXPECT_EQ(PlatformDateTime::Parse(GetParam().text), GetParam().date);
}

// Months, days and times are padded to two digits, but the year is not padded to four, so year 1
// gives "1-01-01". The 2024 row shows that 29 February is accepted in a leap year.
INSTANTIATE_TEST_SUITE_P(Dates, PlatformDateTimeText,
                         ::testing::Values(TextCase{{2020, 1, 1, 0, 0, 5}, "2020-01-01 00:00:05"},
                                           TextCase{{2019, 3, 7, 9, 5, 0}, "2019-03-07 09:05:00"},
                                           TextCase{{2024, 2, 29, 23, 59, 59}, "2024-02-29 23:59:59"},
                                           TextCase{{1, 1, 1, 0, 0, 0}, "1-01-01 00:00:00"}),
                         [](const auto& testCase) {
                             return testing_support::DigitsName(testCase.param.text);
                         });

class PlatformDateTimeUnreadable : public ::testing::TestWithParam<std::string> {};

// Unreadable text gives a usable value instead of an error, so a caller can't tell it apart from a
// real "1-01-01 00:00:00".
TEST_P(PlatformDateTimeUnreadable, GivesTheEarliestDate) {
    EXPECT_EQ(PlatformDateTime::Parse(GetParam()), PlatformDateTime::Earliest());
}

// The whole text must match, so a missing time, missing seconds, a trailing space or a fraction is
// refused. Parts are checked against the calendar as well: month 13, hour 24, minute 60, 31 April
// and 29 February 2019 all fail, as do year 0, a five-digit year and a signed one.
INSTANTIATE_TEST_SUITE_P(Texts, PlatformDateTimeUnreadable,
                         ::testing::Values("", "garbage", "2019-03-07", "2019-03-07 09:05",
                                           "2019-03-07 09:05:00 ", "2019-03-07 09:05:00.5",
                                           "2019-13-01 00:00:00", "2019-02-29 00:00:00",
                                           "2019-04-31 00:00:00", "2019-03-07 24:00:00",
                                           "2019-03-07 09:60:00", "0-01-01 00:00:00", "12019-03-07 09:05:00",
                                           "-2019-03-07 09:05:00"),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param); });

TEST(PlatformDateTimeTest, ReadsOneDigitPartsAndATSeparator) {
    EXPECT_EQ(PlatformDateTime::Parse("2019-3-7 9:5:0"), (PlatformDateTime{2019, 3, 7, 9, 5, 0}));
    EXPECT_EQ(PlatformDateTime::Parse("2019-03-07T09:05:00"), (PlatformDateTime{2019, 3, 7, 9, 5, 0}));
}

TEST(PlatformDateTimeTest, OrdersByEveryPartFromTheYearDown) {
    EXPECT_LT(PlatformDateTime::Parse("2019-03-07 09:05:00"), PlatformDateTime::Parse("2019-03-07 09:05:01"));
    // Every part after the year is larger on the left, such as month 12 against 1, yet 2018 still
    // sorts first because the year is compared before the rest.
    EXPECT_LT(PlatformDateTime::Parse("2018-12-31 23:59:59"), PlatformDateTime::Parse("2019-01-01 00:00:00"));
    EXPECT_LT(PlatformDateTime::Earliest(), PlatformDateTime::Parse("1-01-01 00:00:01"));
}

}  // namespace
