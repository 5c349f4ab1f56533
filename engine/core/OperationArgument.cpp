// Conversions of named-operation arguments.
#include "engine/core/OperationArgument.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// Accepts the text only if the number fills it completely: "12" gives 12, while "12px", " 12" and
// "+12" give none.
template <class Number>
std::optional<Number> parseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The error covers text without a number and values out of range, such as "3000000000" for
    // int; stopping before the end rejects "3.5" as an int.
    if (error != std::errc{} || at != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// any_cast matches the exact stored type, so each accepted type needs its own test; a long, for
// example, falls through to asText and gives none.
std::optional<float> OperationArgument::asFloat(const std::any& argument) {
    if (const auto* value = std::any_cast<float>(&argument)) {
        return *value;
    }
    if (const auto* value = std::any_cast<double>(&argument)) {
        return static_cast<float>(*value);
    }
    if (const auto* value = std::any_cast<int>(&argument)) {
        return static_cast<float>(*value);
    }
    const std::optional<std::string> text = asText(argument);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<float> value = parseWhole<float>(*text);
    // from_chars also reads "inf" and "nan", so text needs this check; typed values above are
    // returned without it.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// Floating-point arguments are not rounded: a stored 3.0f gives none, and so does the text "3.0".
std::optional<int> OperationArgument::asInt(const std::any& argument) {
    if (const auto* value = std::any_cast<int>(&argument)) {
        return *value;
    }
    const std::optional<std::string> text = asText(argument);
    return text ? parseWhole<int>(*text) : std::nullopt;
}

std::optional<bool> OperationArgument::asBool(const std::any& argument) {
    if (const auto* value = std::any_cast<bool>(&argument)) {
        return *value;
    }
    // Matching is exact and case-sensitive, so "True" gives none, as does a stored int 1.
    const std::optional<std::string> text = asText(argument);
    if (!text) {
        return std::nullopt;
    }
    if (*text == "true" || *text == "1") {
        return true;
    }
    if (*text == "false" || *text == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::string> OperationArgument::asText(const std::any& argument) {
    if (const auto* value = std::any_cast<std::string>(&argument)) {
        return *value;
    }
    // A string literal put into std::any is held as const char*, so it arrives here; a null
    // pointer gives none because std::string cannot be built from it.
    if (const auto* value = std::any_cast<const char*>(&argument)) {
        return *value ? std::optional<std::string>(*value) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
