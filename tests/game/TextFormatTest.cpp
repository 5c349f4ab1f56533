// Numbered placeholders: the clock's "{0:F1}", plain integers and floats, zero padding, braces, and
// placeholders that cannot be filled.
#include "game/TextFormat.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Checks number and text formatting by tables: the strings are computed while the array of cases
// is built, and a loop then compares them, so a failing row shows both texts. The first test
// passes no culture and expects decimal points, the second hands Format the culture that CultureOf
// returned, and the third counts the warnings left by unfillable placeholders.
TEST(TextFormat, FillsNumberedPlaceholdersWithTheirFormats) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    // 4.9499998 must be rounded once, to 4.9; going through 4.95 first would give 5.0. Both "00"
    // and "D2" pad to two digits, so 3 becomes 03 and 7 becomes 07, while a doubled brace is
    // literal text and {{7}} looks up no argument.
    const Case cases[] = {
        {"60.0", TextFormat::Format("{0:F1}", {60.0f})},
        {"4.9", TextFormat::Format("{0:F1}", {4.9499998f})},
        {"0.0", TextFormat::Format("{0:F1}", {0.0f})},
        {"12 sumas en 60 s", TextFormat::Format("{0} sumas en {1:F0} s", {std::int64_t{12}, 60.0f})},
        {"2.5 s", TextFormat::Format("{0} s", {2.5f})},
        {"0.1", TextFormat::Format("{0}", {0.1f})},
        {"2024-03-07 09:05", TextFormat::Format("{0}-{1:00}-{2:D2} {3:00}:{4:00}",
                                                {std::int64_t{2024}, std::int64_t{3}, std::int64_t{7},
                                                 std::int64_t{9}, std::int64_t{5}})},
        {"{7} and 3", TextFormat::Format("{{7}} and {0}", {std::int64_t{3}})},
        {"¡Hola Ana!", TextFormat::Format("¡Hola {0}!", {std::string_view("Ana")})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(TextFormat, LanguagesThatWriteADecimalCommaGetOneInEveryFraction) {
    struct Case {
        const char* language;
        char separator;
    };
    // Names are matched whole: SpanishPhone gets no comma for starting with Spanish, nor Android
    // for being a known ending.
    const Case cases[] = {
        {"Spanish", ','},    {"SpanishAndroid", ','},    {"French", ','},       {"FrenchAndroid", ','},
        {"Portuguese", ','}, {"PortugueseAndroid", ','}, {"English", '.'},      {"EnglishAndroid", '.'},
        {"", '.'},           {"Android", '.'},           {"SpanishPhone", '.'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::CultureOf(c.language).decimalSeparator, c.separator) << c.language;
    }
    const TextFormat::Culture comma = TextFormat::CultureOf("Spanish");
    struct FormatCase {
        std::string expected;
        std::string actual;
    };
    // The comma goes into formatted floats alone. The points in the literal "a.b" and in the
    // string argument "1.2" stay, and 1000 gets no grouping mark.
    const FormatCase formats[] = {
        {"12,0", TextFormat::Format("{0:F1}", {12.0f}, comma)},
        {"Tardaste 7,5 s en 12 sumas",
         TextFormat::Format("Tardaste {0:F1} s en {1} sumas", {7.5f, std::int64_t{12}}, comma)},
        {"2,5", TextFormat::Format("{0}", {2.5f}, comma)},
        {"60", TextFormat::Format("{0:F0}", {60.0f}, comma)},
        {"1000 y 07", TextFormat::Format("{0} y {1:00}", {std::int64_t{1000}, std::int64_t{7}}, comma)},
        {"a.b 0,1", TextFormat::Format("a.b {0}", {0.1f}, comma)},
        {"v1.2", TextFormat::Format("v{0}", {std::string_view("1.2")}, comma)},
        {"12.0", TextFormat::Format("{0:F1}", {12.0f})},
    };
    for (const FormatCase& f : formats) {
        EXPECT_EQ(f.actual, f.expected);
    }
}

TEST(TextFormat, APlaceholderThatCannotBeFilledStaysAsWrittenWithALogLine) {
    testing_support::LogCapture log;
    EXPECT_EQ(TextFormat::Format("{0} and {1}", {std::int64_t{1}}), "1 and {1}");
    EXPECT_EQ(TextFormat::Format("{0:X9}", {2.0f}), "{0:X9}");
    EXPECT_EQ(TextFormat::Format("{x} {", {}), "{x} {");
    // Three calls give three warnings in all, although the last text holds two braces that cannot
    // be filled.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "cannot be filled"), 3);
}

}  // namespace
