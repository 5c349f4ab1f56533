// A local date and time to the second, as the platform writes it in sessions and saves:
// "{0}-{1:00}-{2:00} {3:00}:{4:00}:{5:00}" (year unpadded, the rest two digits, 24-hour clock, no
// zone). Reading also takes one-digit parts and a "T" for the space; any other text gives the
// earliest date, 0001-01-01 00:00:00. The clock it reads can be replaced, so tests choose "now".
#pragma once

#include <compare>
#include <functional>
#include <string>
#include <string_view>

namespace Vorsa::Framework::Managers {

struct PlatformDateTime {
    int year{1};
    int month{1};
    int day{1};
    int hour{0};
    int minute{0};
    int second{0};

    auto operator<=>(const PlatformDateTime&) const = default;

    // The earliest date: 0001-01-01 00:00:00.
    static PlatformDateTime Earliest() { return {}; }
    // The local time now, from the system clock or the source set by SetNowSource.
    static PlatformDateTime Now();
    // Replaces the clock read by Now(); an empty function restores the system clock.
    static void SetNowSource(std::function<PlatformDateTime()> source);

    // The platform text, e.g. "2019-03-07 09:05:00".
    std::string ToText() const;
    // Reads a platform text; a missing or unreadable text, or an impossible date, gives Earliest().
    static PlatformDateTime Parse(std::string_view text);
};

}  // namespace Vorsa::Framework::Managers
