// Locale-independent text of numbers, as a person would write them: integers in plain decimal, floats
// and doubles in the shortest text that reads back to the same value, with a point and without an
// exponent for ordinary magnitudes. Built on std::to_chars; the JSON writers use it for every number.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace engine {

class NumberText {
  public:
    // Text written for NaN and infinities unless the caller chooses another one.
    static constexpr std::string_view kNonFiniteText = "0";

    // Shortest text that reads back to the same single-precision value, read as a float or as a double
    // narrowed to float: 60.016666f gives "60.016666", 5.0f gives "5", 1e9f gives "1000000000".
    // Magnitudes from 1e-6 up to 1e21 never use an exponent; smaller and larger ones are written as
    // "1.5e-07" or "3.4028235e+38". Where texts of equal length read back, the exact value wins
    // (123456789.0f, stored as 123456792, gives "123456792"). Zero, negative zero included, gives "0";
    // NaN and infinities give nonFiniteText.
    static std::string shortestFloat(float value, std::string_view nonFiniteText = kNonFiniteText);
    // The same rule for double precision: 0.1 gives "0.1", 1e21 gives "1e+21".
    static std::string shortestDouble(double value, std::string_view nonFiniteText = kNonFiniteText);
    // Decimal text of an integer: -2147483648 gives "-2147483648".
    static std::string integer(std::integral auto value);

    // Appends shortestFloat's text to out, without a temporary string.
    static void appendShortestFloat(std::string& out, float value,
                                    std::string_view nonFiniteText = kNonFiniteText);
    // Appends shortestDouble's text to out, without a temporary string.
    static void appendShortestDouble(std::string& out, double value,
                                     std::string_view nonFiniteText = kNonFiniteText);
    // Appends integer's text to out, without a temporary string.
    static void appendInteger(std::string& out, std::integral auto value);
};

void NumberText::appendInteger(std::string& out, std::integral auto value) {
    char buffer[24];  // the longest 64-bit value, "-9223372036854775808", has 20 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string NumberText::integer(std::integral auto value) {
    std::string text;
    appendInteger(text, value);
    return text;
}

}  // namespace engine
