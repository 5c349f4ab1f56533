// A small reader of numbered placeholders that hands the number formats to {fmt}.
#include "game/TextFormat.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

// Languages whose texts write a decimal comma.
constexpr std::string_view kCommaLanguages[] = {"Spanish", "French", "Portuguese"};

// A number written by {fmt} (always with a point) in the culture's separator.
std::string inCulture(std::string text, TextFormat::Culture culture) {
    if (culture.decimalSeparator != '.') {
        // Replacing the first point is enough, as the number formats used here write no grouping
        // marks: 2.5 becomes "2,5" in Spanish.
        if (const std::size_t point = text.find('.'); point != std::string::npos) {
            text[point] = culture.decimalSeparator;
        }
    }
    return text;
}

// An argument written with a format: "" (plain), "F<n>", "D<n>", "N0" or a run of zeros ("00").
std::optional<std::string> formatted(const TextFormat::Argument& argument, std::string_view format,
                                     TextFormat::Culture culture) {
    // Text takes no number format. One such as "F1" gives none, and Format then leaves the
    // placeholder as written.
    if (const auto* text = std::get_if<std::string_view>(&argument)) {
        return format.empty() ? std::optional<std::string>(std::string(*text)) : std::nullopt;
    }
    const bool integer = std::holds_alternative<std::int64_t>(argument);
    if (format.empty()) {
        // Floats in the shortest text that reads back to the same float ("2.5", not "2.5000000").
        return inCulture(std::visit([](auto value) { return fmt::format("{}", value); }, argument), culture);
    }
    const double number = std::visit(
        [](auto value) -> double {
            // The visitor has to compile for the text alternative as well, though text has already
            // returned above; its 0.0 is never used.
            if constexpr (std::is_arithmetic_v<decltype(value)>) {
                return static_cast<double>(value);
            } else {
                return 0.0;
            }
        },
        argument);
    const char kind = format.front();
    const std::string_view digits = format.substr(1);
    int count = 0;
    for (char c : digits) {
        // The limit is tested before the next digit is added, so count cannot exceed 20 * 10 + 9 =
        // 209 and the int cannot overflow. "F2000" is refused at its last digit.
        if (c < '0' || c > '9' || count > 20) {
            return std::nullopt;
        }
        count = count * 10 + (c - '0');
    }
    if (kind == 'F' || kind == 'f') {
        // "F" alone means two decimals, while "F0" has a digit and means none. With "F1", 12.34 is
        // written "12.3".
        return inCulture(fmt::format("{:.{}f}", number, digits.empty() ? 2 : count), culture);
    }
    // "D4" writes 42 as "0042". A float with this format falls through to the refusal at the end.
    if ((kind == 'D' || kind == 'd') && integer) {
        return fmt::format("{:0{}}", std::get<std::int64_t>(argument), count);
    }
    if (format.find_first_not_of('0') == std::string_view::npos) {
        // A custom pattern of zeros: rounded to a whole number, at least that many digits.
        const double whole = std::round(number);
        // The minus sign takes up one place of the width, so it is added for negative numbers:
        // -3.2 with "00" becomes "-03".
        const int width = static_cast<int>(format.size()) + (whole < 0 ? 1 : 0);
        return fmt::format("{:0{}.0f}", whole, width);
    }
    return std::nullopt;
}

}  // namespace

TextFormat::Culture TextFormat::CultureOf(std::string_view language) {
    constexpr std::string_view kPhoneSuffix = "Android";
    // The suffix is cut before the comparison, so "SpanishAndroid" is treated as "Spanish". The
    // match is exact, including case, and any other language gets the default culture.
    if (language.ends_with(kPhoneSuffix)) {
        language.remove_suffix(kPhoneSuffix.size());
    }
    for (std::string_view comma : kCommaLanguages) {
        if (language == comma) {
            return Culture{','};
        }
    }
    return Culture{};
}

std::string TextFormat::Format(std::string_view pattern, std::initializer_list<Argument> arguments) {
    return Format(pattern, arguments, Culture{});
}

std::string TextFormat::Format(std::string_view pattern, std::initializer_list<Argument> arguments,
                               Culture culture) {
    // Copied into a vector because an initializer_list has no index operator. Text arguments are
    // views, so their characters must outlive this call.
    const std::vector<Argument> args(arguments);
    std::string out;
    out.reserve(pattern.size() + 8);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
        // filled. The extra step of i skips the second brace.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        // An opening brace that is never closed ends the reading, and the rest of the pattern is
        // copied as it stands.
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        // For "{0:F1}" the inside is "0:F1", the index text "0" and the format "F1". Without a
        // colon the whole inside is the index text and the format is empty.
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = inside.find(':');
        const std::string_view indexText = inside.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
        std::size_t index = 0;
        // Fewer than four digits are accepted, which bounds a valid index at 999.
        bool valid = !indexText.empty() && indexText.size() < 4;
        for (char d : indexText) {
            valid = valid && d >= '0' && d <= '9';
            // This also runs for characters that are not digits. The unsigned result may wrap, but
            // valid is false by then and the index is not used.
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        std::optional<std::string> text;
        if (valid && index < args.size()) {
            text = formatted(args[index], format, culture);
        }
        if (text) {
            out += *text;
        } else {
            engine::Log::warning("Text \"" + std::string(pattern) +
                                 "\" has a placeholder that cannot be filled: {" + std::string(inside) + "}");
            // The placeholder stays in the text with its braces, so a bad translation shows on
            // screen and the remaining placeholders are still filled.
            out += pattern.substr(i, close - i + 1);
        }
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}
