// Reads whole numbers typed by the player or sent by the web service, the way the forms expect:
// optional white space around, an optional sign, decimal digits, and the value must fit 32 bits.
// Used by the registration form's age check and by the panels that list only entries in use.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vorsa::Framework::UI {

class DecimalText {
  public:
    DecimalText() = delete;

    // The value of a decimal int32 text ("42", " -5 ", "+7"); none for anything else, overflow included.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    // True when the text reads as the integer 1 (a catalog entry's status "in use").
    static bool IsOne(std::string_view text) { return ParseInt32(text) == 1; }
    // The number of characters (code points) of a UTF-8 text.
    static std::size_t CharacterCount(std::string_view text);
};

}  // namespace Vorsa::Framework::UI
