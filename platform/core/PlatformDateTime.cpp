// Local time from localtime_r; formatting with {fmt}; parsing by hand, field by field.
#include "platform/core/PlatformDateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace Vorsa::Framework::Managers {
namespace {

std::function<PlatformDateTime()>& nowSource() {
    static std::function<PlatformDateTime()> source;
    return source;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads 1 to maxDigits digits at position into value and moves past them.
bool readNumber(std::string_view text, std::size_t& position, std::size_t maxDigits, int& value) {
    std::size_t end = position;
    while (end < text.size() && end - position < maxDigits && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (end == position) {
        return false;
    }
    std::from_chars(text.data() + position, text.data() + end, value);
    position = end;
    return true;
}

// Reads one of the separator characters at position and moves past it.
bool readSeparator(std::string_view text, std::size_t& position, std::string_view accepted) {
    if (position >= text.size() || accepted.find(text[position]) == std::string_view::npos) {
        return false;
    }
    ++position;
    return true;
}

}  // namespace

PlatformDateTime PlatformDateTime::Now() {
    if (nowSource()) {
        return nowSource()();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void PlatformDateTime::SetNowSource(std::function<PlatformDateTime()> source) {
    nowSource() = std::move(source);
}

std::string PlatformDateTime::ToText() const {
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

PlatformDateTime PlatformDateTime::Parse(std::string_view text) {
    // "Y-M-D h:m:s" with a year of up to four digits and the other parts of one or two; a "T" may
    // stand for the space.
    PlatformDateTime d;
    std::size_t at = 0;
    const bool read = readNumber(text, at, 4, d.year) && readSeparator(text, at, "-") &&
                      readNumber(text, at, 2, d.month) && readSeparator(text, at, "-") &&
                      readNumber(text, at, 2, d.day) && readSeparator(text, at, " T") &&
                      readNumber(text, at, 2, d.hour) && readSeparator(text, at, ":") &&
                      readNumber(text, at, 2, d.minute) && readSeparator(text, at, ":") &&
                      readNumber(text, at, 2, d.second) && at == text.size();
    if (!read || d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysInMonth(d.year, d.month) || d.hour > 23 || d.minute > 59 || d.second > 59) {
        return Earliest();
    }
    return d;
}

}  // namespace Vorsa::Framework::Managers
