// Shortest round-trip number text through std::to_chars, which never looks at the C locale.
// Fixed notation is forced for ordinary magnitudes: to_chars on its own would pick "1e+09" for a
// billion because it is shorter, which is not how a person writes it.
#include "engine/core/NumberText.h"

#include <cmath>

namespace engine {
namespace {

// Below this magnitude, and from kLargestFixed up, the exponent form is the readable one. The bounds
// are taken in the value's own type, so that 1e-6f (a little below 1e-6) is still "0.000001".
template <std::floating_point F>
constexpr F kSmallestFixed = static_cast<F>(1e-6);
template <std::floating_point F>
constexpr F kLargestFixed = static_cast<F>(1e21);

bool readsBackThroughDouble(const char* first, const char* last, float value) {
    double readBack = 0.0;
    std::from_chars(first, last, readBack);
    return static_cast<float>(readBack) == value;
}

template <std::floating_point F>
void appendShortest(std::string& out, F value, std::string_view nonFiniteText) {
    if (!std::isfinite(value)) {
        out.append(nonFiniteText);
        return;
    }
    if (value == 0) {
        out.push_back('0');  // negative zero too: a person writes 0, and JSON readers read "-0" as 0
        return;
    }
    const F magnitude = std::fabs(value);
    const bool fixed = magnitude >= kSmallestFixed<F> && magnitude < kLargestFixed<F>;
    // Fixed text below 1e21 has at most 21 integer digits, or "0." with 6 zeros and 17 digits.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                fixed ? std::chars_format::fixed : std::chars_format::scientific);
    if constexpr (std::same_as<F, float>) {
        // Readers (JSON parsers among them) usually read a number as a double and narrow it to float.
        // For one float, 7.038531e-26, the shortest text lies so close to the midpoint between two
        // floats that this double rounding picks the neighbour; nine significant digits never do.
        // Every float written in fixed notation survives the double rounding.
        if (!fixed && !readsBackThroughDouble(buffer, result.ptr, value)) {
            result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 8);
        }
    }
    out.append(buffer, result.ptr);
}

}  // namespace

std::string NumberText::shortestFloat(float value, std::string_view nonFiniteText) {
    std::string text;
    appendShortest(text, value, nonFiniteText);
    return text;
}

std::string NumberText::shortestDouble(double value, std::string_view nonFiniteText) {
    std::string text;
    appendShortest(text, value, nonFiniteText);
    return text;
}

void NumberText::appendShortestFloat(std::string& out, float value, std::string_view nonFiniteText) {
    appendShortest(out, value, nonFiniteText);
}

void NumberText::appendShortestDouble(std::string& out, double value, std::string_view nonFiniteText) {
    appendShortest(out, value, nonFiniteText);
}

}  // namespace engine
