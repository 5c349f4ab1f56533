// Tests of NumberText: the shortest round-trip text of floats and doubles, the fixed notation for
// ordinary magnitudes, the text of non-finite values, and integers at their limits.
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

TEST(NumberTextTest, FloatsAreWrittenInTheShortestFixedText) {
    const FloatCase cases[] = {
        {60.016666f, "60.016666"},
        {5.0f, "5"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e-3f, "0.001"},
        {1e-6f, "0.000001"},
        {1e9f, "1000000000"},
        {16777217.0f, "16777216"},
        // Large whole floats: of the texts of equal length that read back, to_chars picks the exact one.
        {123456789.0f, "123456792"},
        {1e20f, "100000002004087734272"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberText::shortestFloat(value), text) << text;
    }
}

TEST(NumberTextTest, FloatsOutsideOrdinaryMagnitudesUseAnExponent) {
    const FloatCase cases[] = {
        {1e-7f, "1e-07"},
        {-2.5e-10f, "-2.5e-10"},
        {1e21f, "1e+21"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberText::shortestFloat(value), text) << text;
    }
}

float readAsFloat(const std::string& text) {
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Most JSON readers read a number as a double first and then narrow it.
float readThroughDouble(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<float>(value);
}

TEST(NumberTextTest, FloatTextReadsBackToTheSameFloatDirectlyAndThroughDouble) {
    // A stride through every positive finite bit pattern, plus the one float whose shortest text
    // lies so close to a midpoint that reading it through a double picks the neighbour.
    std::vector<float> values = {7.038531e-26f, -7.038531e-26f};
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 997) {
        values.push_back(std::bit_cast<float>(bits));
    }
    for (const float value : values) {
        const std::string text = NumberText::shortestFloat(value);
        ASSERT_EQ(readAsFloat(text), value) << text;
        ASSERT_EQ(readThroughDouble(text), value) << text;
        ASSERT_LE(text.size(), 21u) << text;
    }
}

TEST(NumberTextTest, DoublesAreWrittenInTheShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5.0, "5"},
        {1.9, "1.9"},
        {-1e-6, "-0.000001"},
        {1e-7, "1e-07"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {-0.0, "0"},
        {static_cast<double>(60.016666f), "60.016666412353516"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberText::shortestDouble(value), text) << text;
    }
}

TEST(NumberTextTest, NonFiniteValuesGiveTheChosenText) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const float value : {nan, infinity, -infinity}) {
        EXPECT_EQ(NumberText::shortestFloat(value), "0");
        EXPECT_EQ(NumberText::shortestFloat(value, "null"), "null");
        EXPECT_EQ(NumberText::shortestDouble(static_cast<double>(value)), "0");
        EXPECT_EQ(NumberText::shortestDouble(static_cast<double>(value), "null"), "null");
    }
    EXPECT_EQ(NumberText::shortestFloat(1.5f, "null"), "1.5");
}

TEST(NumberTextTest, IntegersAreWrittenInPlainDecimalUpToTheirLimits) {
    EXPECT_EQ(NumberText::integer(0), "0");
    EXPECT_EQ(NumberText::integer(std::numeric_limits<std::int32_t>::max()), "2147483647");
    EXPECT_EQ(NumberText::integer(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(NumberText::integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(NumberText::integer(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");

    std::string out = "n=";
    NumberText::appendInteger(out, -7);
    NumberText::appendShortestFloat(out, 0.5f);
    EXPECT_EQ(out, "n=-70.5");
}

}  // namespace
}  // namespace engine
