// Counting and cutting UTF-8 text by characters (code points), so that typed-out lines such as
// "¡Resolviste 12 sumas!" show whole characters at every step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Utf8Text {
  public:
    // The number of characters in the text; a stray continuation byte counts as one character.
    static std::size_t Length(std::string_view text);
    // The first count characters of the text (the whole text when it has fewer).
    static std::string Prefix(std::string_view text, std::size_t count);
};
