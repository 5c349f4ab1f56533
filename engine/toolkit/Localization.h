// The widget toolkit's localization table: texts by key in a current language, read from the
// resource "Localization.txt" under the assets folder each time the language is set.
//
// The file is plain UTF-8 text. A line "[Name]" or "[Name, OtherName]" starts the texts of one
// or more languages; each line "Key = Text" below it gives one text ("\n" in a text is a line
// break, "\\" a backslash). Blank lines and lines starting with '#' are ignored; a later line with
// the same key replaces an earlier one. Example:
//   [Spanish, SpanishAndroid]
//   Line1 = Resolviste {0} sumas en {1:F0} segundos.
// A key the current language lacks reads as the key itself (logged once per key).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::toolkit {

class Localization {
  public:
    // The resource the table is read from.
    static constexpr std::string_view kResource = "Localization.txt";

    // The current language ("" until one is set).
    static const std::string& language();
    // Makes a language current and loads its texts; false (logged) when the table is missing or
    // has no such language, which then leaves no texts.
    static bool setLanguage(std::string_view name);
    // The text of a key in the current language, or the key itself when there is none.
    static std::string get(std::string_view key);
    // True when the current language has a text for the key.
    static bool has(std::string_view key);
    // The languages the table names, in the order they first appear.
    static std::vector<std::string> knownLanguages();
};

}  // namespace engine::toolkit
