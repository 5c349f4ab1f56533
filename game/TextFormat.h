// Numbered placeholders as the game's texts write them: "{0}", "{1:F1}" (fixed point with one decimal),
// "{0:D2}" or "{0:00}" (at least two digits), with "{{" and "}}" for braces. Numbers are written with a
// point, whatever the machine's locale. Used for the clock, the counters and the localized result lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class TextFormat {
  public:
    using Argument = std::variant<std::int64_t, float, double, std::string_view>;

    // The pattern with each placeholder replaced by its argument, formatted as asked. A placeholder
    // that names a missing argument or an unknown format stays as written, with one log line.
    static std::string Format(std::string_view pattern, std::initializer_list<Argument> arguments);
};
