// Numbered placeholders as the game's texts write them: "{0}", "{1:F1}" (fixed point with one decimal),
// "{0:D2}" or "{0:00}" (at least two digits), with "{{" and "}}" for braces. Numbers follow the
// culture asked for (a decimal point by default, a comma for the languages that write one), never
// the machine's locale. Used for the clock, the counters and the localized result lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class TextFormat {
  public:
    using Argument = std::variant<std::int64_t, float, double, std::string_view>;

    // How a language writes numbers.
    struct Culture {
        char decimalSeparator{'.'};
    };

    // The culture of a localization language: a decimal comma for Spanish, French and Portuguese
    // (with or without the phones' "Android" suffix), a point for every other language.
    static Culture CultureOf(std::string_view language);

    // The pattern with each placeholder replaced by its argument, formatted as asked in the culture.
    // A placeholder that names a missing argument or an unknown format stays as written, with one log
    // line.
    static std::string Format(std::string_view pattern, std::initializer_list<Argument> arguments,
                              Culture culture);
    // The same with a decimal point.
    static std::string Format(std::string_view pattern, std::initializer_list<Argument> arguments);
};
