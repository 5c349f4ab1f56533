// A character is a lead byte and the continuation bytes (10xxxxxx) it announces; a continuation
// byte with no lead byte before it counts as a character of its own.
#include "game/Utf8Text.h"

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The byte length of the character that starts at index: its lead byte says how many continuation
// bytes follow, and only those that are there count.
std::size_t characterLength(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const std::size_t expected = lead >= 0xF0u ? 4 : lead >= 0xE0u ? 3 : lead >= 0xC0u ? 2 : 1;
    std::size_t end = index + 1;
    while (end < text.size() && end - index < expected &&
           isContinuation(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return end - index;
}

}  // namespace

std::size_t Utf8Text::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        ++count;
    }
    return count;
}

std::string Utf8Text::Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        i += characterLength(text, i);
    }
    return std::string(text.substr(0, i));
}
