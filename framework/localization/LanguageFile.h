// One language file: XML whose "entry" elements, wherever they stand, are the texts of a sheet. The
// first attribute of an entry (whatever its name) is the key; its text content, trimmed of surrounding
// white space and unescaped once more by StringExtensions::UnescapeXML, is the text. Parsed with
// pugixml; VorsaLanguage reads every sheet of a language through it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Vorsa::Framework::Localization {

// The texts of one sheet, by key.
using EntrySheet = std::map<std::string, std::string, std::less<>>;

class LanguageFile {
  public:
    struct Contents {
        EntrySheet entries;         // a later entry with the same key replaces an earlier one
        int entriesWithoutKey = 0;  // "entry" elements without any attribute, left out
        std::string error;          // why the text is not well-formed XML; then entries is empty
    };

    // The entries of a language file's text; an empty (or white-space) text gives no entries and no
    // error.
    static Contents Parse(std::string_view xmlText);
};

}  // namespace Vorsa::Framework::Localization
