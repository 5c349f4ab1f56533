// Floating-point std::to_chars and std::from_chars for the browser build's C++ library. Reading is
// fast_float's (the parser that GCC's own library uses), with the out-of-range results the standard
// asks for; writing takes the shortest round-trip digits from fmt (Dragonbox) and lays them out in the
// standard's fixed, scientific or general form, and formats given precisions with fmt directly.
#include "engine/compat/LibraryCompat.h"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::to_chars_result put(char* first, char* last, std::string_view text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// The shortest round-trip decimal digits of a finite value and the power of ten of the first one:
// 0.015 gives "15" and -2, 1e21 gives "1" and 21, zero gives "0" and 0.
struct Decimal {
    std::string digits;
    int exponent{0};
};

template <typename F>
Decimal shortest(F value) {
    // fmt's "{}" is the shortest text that reads back; its layout is fmt's own, so the digits and
    // the exponent are read out of it.
    const std::string plain = fmt::format("{}", std::fabs(value));
    Decimal decimal;
    int pointAt = -1;
    int exponentPart = 0;
    std::size_t i = 0;
    for (; i < plain.size() && plain[i] != 'e'; ++i) {
        if (plain[i] == '.') {
            pointAt = static_cast<int>(decimal.digits.size());
        } else {
            decimal.digits += plain[i];
        }
    }
    if (i < plain.size()) {
        exponentPart = std::atoi(plain.c_str() + i + 1);
    }
    if (pointAt < 0) {
        pointAt = static_cast<int>(decimal.digits.size());
    }
    const std::size_t firstNonZero = decimal.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        return {"0", 0};
    }
    decimal.exponent = pointAt - 1 - static_cast<int>(firstNonZero) + exponentPart;
    decimal.digits.erase(0, firstNonZero);
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

// The fixed text of the shortest digits. A whole number whose digits end before the point is written
// exactly instead: every text of that length reads back, and the standard picks the one nearest the
// value (123456789.0f, stored as 123456792, gives "123456792", not "123456790").
template <typename F>
std::string fixedText(const Decimal& d, F value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (d.exponent + 1 >= count) {
        return fmt::format("{:.0f}", std::fabs(value));
    }
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

std::string scientificText(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

template <typename F>
std::to_chars_result nonFinite(char* first, char* last, F value) {
    if (std::isnan(value)) {
        return put(first, last, std::signbit(value) ? "-nan" : "nan");
    }
    return put(first, last, value < 0 ? "-inf" : "inf");
}

// Shortest text in a format; `plain` is the form without a format, the shorter of fixed and
// scientific (fixed on a tie).
template <typename F>
std::to_chars_result shortestChars(char* first, char* last, F value, std::chars_format format, bool plain) {
    if (!std::isfinite(value)) {
        return nonFinite(first, last, value);
    }
    const Decimal d = shortest(value);
    std::string text;
    if (plain) {
        std::string fixed = fixedText(d, value);
        std::string scientific = scientificText(d);
        text = scientific.size() < fixed.size() ? std::move(scientific) : std::move(fixed);
    } else if (format == std::chars_format::fixed) {
        text = fixedText(d, value);
    } else if (format == std::chars_format::scientific) {
        text = scientificText(d);
    } else if (format == std::chars_format::hex) {
        text = fmt::format("{:a}", std::fabs(value));
        text.erase(0, 2);  // the standard's hex form has no "0x"
    } else {
        // General: fixed or scientific as printf's %g chooses with its default precision (6), with
        // the shortest digits in either.
        text = d.exponent < 6 && d.exponent >= -4 ? fixedText(d, value) : scientificText(d);
    }
    if (std::signbit(value)) {
        text.insert(text.begin(), '-');
    }
    return put(first, last, text);
}

template <typename F>
std::to_chars_result precisionChars(char* first, char* last, F value, std::chars_format format,
                                    int precision) {
    if (!std::isfinite(value)) {
        return nonFinite(first, last, value);
    }
    if (precision < 0) {
        precision = 6;  // as printf does with a negative precision
    }
    std::string text;
    switch (format) {
        case std::chars_format::fixed:
            text = fmt::format("{:.{}f}", value, precision);
            break;
        case std::chars_format::scientific:
            text = fmt::format("{:.{}e}", value, precision);
            break;
        case std::chars_format::hex:
            text = fmt::format("{:.{}a}", value, precision);
            text.erase(std::signbit(value) ? 1 : 0, 2);
            break;
        default:
            text = fmt::format("{:.{}g}", value, precision);
            break;
    }
    return put(first, last, text);
}

fast_float::chars_format parserFormat(std::chars_format format) {
    switch (format) {
        case std::chars_format::fixed:
            return fast_float::chars_format::fixed;
        case std::chars_format::scientific:
            return fast_float::chars_format::scientific;
        default:
            return fast_float::chars_format::general;
    }
}

// Hexadecimal text without "0x", through strtod on a copy that has it.
template <typename F>
std::from_chars_result hexChars(const char* first, const char* last, F& value) {
    const bool negative = first != last && *first == '-';
    const char* digits = negative ? first + 1 : first;
    if (digits == last || !std::isxdigit(static_cast<unsigned char>(*digits)) ||
        (last - digits > 1 && (digits[1] == 'x' || digits[1] == 'X'))) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text = std::string(negative ? "-0x" : "0x") + std::string(digits, last);
    char* end = nullptr;
    errno = 0;
    const F parsed = std::is_same_v<F, float> ? static_cast<F>(std::strtof(text.c_str(), &end))
                                              : static_cast<F>(std::strtod(text.c_str(), &end));
    const char* stop = first + (end - text.c_str()) - 2;
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc{}};
}

template <typename F>
std::from_chars_result fromChars(const char* first, const char* last, F& value, std::chars_format format) {
    if (format == std::chars_format::hex) {
        return hexChars(first, last, value);
    }
    F parsed{};
    const auto result = fast_float::from_chars(first, last, parsed, parserFormat(format));
    if (result.ec != std::errc{}) {
        return {result.ptr, result.ec};
    }
    // fast_float gives infinity for a number too large and zero for one too small; the standard
    // calls both out of range and leaves the value alone.
    const char* text = first != result.ptr && *first == '-' ? first + 1 : first;
    const bool spelledInfinite = text != result.ptr && (*text == 'i' || *text == 'I');
    if (std::isinf(parsed) && !spelledInfinite) {
        return {result.ptr, std::errc::result_out_of_range};
    }
    if (parsed == 0) {
        for (const char* at = text; at != result.ptr && *at != 'e' && *at != 'E'; ++at) {
            if (*at >= '1' && *at <= '9') {
                return {result.ptr, std::errc::result_out_of_range};
            }
        }
    }
    value = parsed;
    return {result.ptr, std::errc{}};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, float value) {
    return shortestChars(first, last, value, chars_format::general, true);
}
to_chars_result to_chars(char* first, char* last, double value) {
    return shortestChars(first, last, value, chars_format::general, true);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return shortestChars(first, last, value, format, false);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return shortestChars(first, last, value, format, false);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return precisionChars(first, last, value, format, precision);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return precisionChars(first, last, value, format, precision);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format) {
    return fromChars(first, last, value, format);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
    return fromChars(first, last, value, format);
}

}  // namespace std

#endif
