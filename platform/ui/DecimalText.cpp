// Parsing decimal whole numbers and counting characters.
#include "platform/ui/DecimalText.h"

#include <charconv>

namespace Vorsa::Framework::UI {
namespace {

// Trims white space and a plus sign by hand, then leaves the digits, the minus sign and the range
// check to std::from_chars.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::optional<std::int32_t> DecimalText::ParseInt32(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars accepts a minus but no plus. The second check is needed because "+-5" would
    // otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" parses but stops before the end, and "2147483648" gives a range error; both yield
    // none.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::size_t DecimalText::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes look like 10xxxxxx and are not counted, so a two-byte "é" adds
        // one.
        count += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    }
    return count;
}

}  // namespace Vorsa::Framework::UI
