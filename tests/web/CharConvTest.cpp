// Tests of floating-point std::to_chars and std::from_chars as the standard defines them: the web
// build supplies them (engine/compat/LibraryCompat.cpp), and these cases are what GCC's library gives.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Checks floating-point to_chars and from_chars in both directions: values written as text in each
// format, and text read back into values. The writing tests go through one helper that forwards
// its optional format and precision to std::to_chars, so the argument types choose the overload
// under test. The cases cover shortest output, explicit precision, non-finite values, a buffer
// that is too small, round trips and input that cannot be read.
template <typename F, typename... Options>
std::string text(F value, Options... options) {
    // Enough for the texts expected here, but not for every double: 1e300 in fixed form needs 301
    // characters and would fail the check below.
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, options...);
    EXPECT_EQ(result.ec, std::errc{});
    // to_chars writes no terminating null, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

// Without a format: the shorter of fixed and scientific, fixed on a tie.
TEST(CharConvTest, ShortestTextPicksTheShorterOfFixedAndScientific) {
    // 1e5 is "100000" (6 characters) or "1e+05" (5), so scientific wins; 0.001 and "1e-03" are
    // both 5 long, so the tie goes to fixed.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},        {100.0, "100"},     {1e21, "1e+21"},  {123456789.0, "123456789"},
        {1.5e-7, "1.5e-07"}, {0.0001, "1e-04"},  {-0.0, "-0"},     {0.0, "0"},
        {1e100, "1e+100"},   {5e-324, "5e-324"}, {-2.5, "-2.5"},   {1234567.0, "1234567"},
        {1e5, "1e+05"},      {1e15, "1e+15"},    {0.001, "0.001"}, {0.3, "0.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.value), c.text) << c.value;
    }
    // The f suffix matters: the shortest digits are those that identify the value among floats.
    // The same value widened to double would need "0.10000000149011612".
    EXPECT_EQ(text(0.1f), "0.1");
    EXPECT_EQ(text(16777216.0f), "16777216");
    EXPECT_EQ(text(3.4028235e38f), "3.4028235e+38");
    EXPECT_EQ(text(60.016666f), "60.016666");
}

TEST(CharConvTest, EachFormatWithAndWithoutPrecision) {
    EXPECT_EQ(text(1e21, std::chars_format::fixed), "1000000000000000000000");
    // A whole number is written exactly: of the texts of its length that read back, the nearest.
    EXPECT_EQ(text(123456789.0f, std::chars_format::fixed), "123456792");
    EXPECT_EQ(text(1e20f, std::chars_format::fixed), "100000002004087734272");
    // 1e23 has no exact double; the nearest lies just below it, so its exact text has 23 digits
    // instead of 24.
    EXPECT_EQ(text(1e23, std::chars_format::fixed), "99999999999999991611392");
    EXPECT_EQ(text(1.5e-7, std::chars_format::fixed), "0.00000015");
    EXPECT_EQ(text(100.0, std::chars_format::scientific), "1e+02");
    EXPECT_EQ(text(123.456, std::chars_format::scientific), "1.23456e+02");
    // General: fixed for powers of ten from -4 up to 5, as printf's %g with its default precision.
    EXPECT_EQ(text(100.0, std::chars_format::general), "100");
    EXPECT_EQ(text(123456.0, std::chars_format::general), "123456");
    // The exponent is 6, so general switches to scientific although plain "1234567" is shorter;
    // the overload without a format picks the shorter one.
    EXPECT_EQ(text(1234567.0, std::chars_format::general), "1.234567e+06");
    EXPECT_EQ(text(123456789.0, std::chars_format::general), "1.23456789e+08");
    EXPECT_EQ(text(123.456, std::chars_format::general), "123.456");
    EXPECT_EQ(text(0.0001, std::chars_format::general), "0.0001");
    EXPECT_EQ(text(0.00001, std::chars_format::general), "1e-05");
    // Hex output has no "0x" prefix: 1.8 in base 16 is 1 + 8/16 = 1.5, times two to the power 0.
    EXPECT_EQ(text(1.5, std::chars_format::hex), "1.8p+0");

    EXPECT_EQ(text(2.0 / 3.0, std::chars_format::fixed, 3), "0.667");
    EXPECT_EQ(text(0.5, std::chars_format::fixed, 0), "0");  // ties go to even
    EXPECT_EQ(text(1.5, std::chars_format::fixed, 0), "2");
    // Rounding starts from the exact value, 3.402823466...e+38, not from the shortest digits,
    // which would give 3.40282350.
    EXPECT_EQ(text(3.4028235e38f, std::chars_format::scientific, 8), "3.40282347e+38");
    // In general format the precision counts significant digits, not decimals. The exponent 3 is
    // not below the precision 3, so the result is scientific.
    EXPECT_EQ(text(1234.5, std::chars_format::general, 3), "1.23e+03");
    EXPECT_EQ(text(0.5, std::chars_format::general, 6), "0.5");
}

TEST(CharConvTest, NonFiniteValuesAndTooSmallBuffers) {
    EXPECT_EQ(text(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(text(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(text(std::numeric_limits<double>::quiet_NaN()), "nan");
    // Negation flips the sign bit, which is written even for a NaN; the format and precision have
    // no effect.
    EXPECT_EQ(text(-std::numeric_limits<float>::quiet_NaN(), std::chars_format::fixed, 2), "-nan");

    // "0.125" needs 5 characters. On failure ptr is the end of the buffer, and what the buffer
    // holds must not be read.
    char small[3];
    const auto result = std::to_chars(small, small + sizeof small, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof small);
}

TEST(CharConvTest, ShortestTextReadsBackToTheSameValue) {
    // Values whose shortest digits are hard to find: near powers of two, subnormals, the limits.
    const double values[] = {9007199254740993.0,
                             2.2250738585072014e-308,
                             4.9406564584124654e-324,
                             1.7976931348623157e308,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             8.41e21,
                             5.0e-310};
    for (const double value : values) {
        const std::string written = text(value);
        double back = 0.0;
        const auto result = std::from_chars(written.data(), written.data() + written.size(), back);
        EXPECT_EQ(result.ec, std::errc{}) << written;
        // Exact equality is intended, since the shortest text must identify one double. No value
        // in the list is zero, so a read that stored nothing would fail here.
        EXPECT_EQ(back, value) << written;
    }
}

TEST(CharConvTest, ReadingStopsAtTheNumberAndReportsErrors) {
    // Out-of-range input still consumes the whole number, so "1e400" uses 5 characters, while
    // "0e-400" is exactly zero and no error. Fixed stops before the exponent of "1e3"; scientific
    // requires one, so "15" is rejected.
    const struct {
        const char* text;
        std::chars_format format;
        double value;      // expected value when read
        std::errc error;   // expected error
        std::size_t used;  // characters consumed (0 on invalid input)
    } cases[] = {
        {"1.5", std::chars_format::general, 1.5, std::errc{}, 3},
        {"-0.25x", std::chars_format::general, -0.25, std::errc{}, 5},
        {"1e3", std::chars_format::general, 1000.0, std::errc{}, 3},
        {"1e3", std::chars_format::fixed, 1.0, std::errc{}, 1},
        {"15", std::chars_format::scientific, 0.0, std::errc::invalid_argument, 0},
        {"+1", std::chars_format::general, 0.0, std::errc::invalid_argument, 0},
        {" 1", std::chars_format::general, 0.0, std::errc::invalid_argument, 0},
        {"", std::chars_format::general, 0.0, std::errc::invalid_argument, 0},
        {"abc", std::chars_format::general, 0.0, std::errc::invalid_argument, 0},
        {"inf", std::chars_format::general, std::numeric_limits<double>::infinity(), std::errc{}, 3},
        {"1e400", std::chars_format::general, 0.0, std::errc::result_out_of_range, 5},
        {"-1e400", std::chars_format::general, 0.0, std::errc::result_out_of_range, 6},
        {"1e-400", std::chars_format::general, 0.0, std::errc::result_out_of_range, 6},
        {"0e-400", std::chars_format::general, 0.0, std::errc{}, 6},
        {"1.8p+1", std::chars_format::hex, 3.0, std::errc{}, 6},
    };
    for (const auto& c : cases) {
        // Set afresh for each row, so a value from an earlier row cannot pass for an untouched
        // one.
        double value = 0.0;
        const std::string input = c.text;
        const auto result = std::from_chars(input.data(), input.data() + input.size(), value, c.format);
        EXPECT_EQ(result.ec, c.error) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - input.data()), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;  // unchanged (0) on every error
    }
    // The target type sets the range: 1e39 fits a double but exceeds the largest float, about
    // 3.4028e38.
    float single = 0.0f;
    const std::string big = "1e39";
    EXPECT_EQ(std::from_chars(big.data(), big.data() + big.size(), single).ec,
              std::errc::result_out_of_range);
    const std::string fits = "3.4028235e38";
    EXPECT_EQ(std::from_chars(fits.data(), fits.data() + fits.size(), single).ec, std::errc{});
    EXPECT_EQ(single, std::numeric_limits<float>::max());
}

}  // namespace
