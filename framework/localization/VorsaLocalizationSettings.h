// The localization settings asset: the sheet titles, whether the device language is preferred and
// the default language. Stored as one JSON object (see assets/Languages/README.md) and read with the
// platform's record codec; VorsaLanguage loads it once, at its first use.
#pragma once

#include "framework/localization/LanguageCode.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Vorsa::Framework::Localization {

struct VorsaLocalizationSettings {
    // The sheet names, in order; the first is the default sheet.
    std::vector<std::string> sheetTitles;
    // Choose the device language when a language file exists for it.
    bool useSystemLanguagePerDefault = true;
    // The language to use otherwise, as a code's text form.
    std::string defaultLangCode = "EN";

    // The code whose text form equals langCode in upper case; EN, with an error line, when none does.
    static LanguageCode GetLanguageEnum(std::string_view langCode);

    // The settings stored in the resource at name; the defaults, with one log line, when the resource
    // is missing, empty or not a JSON object.
    static VorsaLocalizationSettings Load(const engine::Resources& resources, std::string_view name);
};
BOOST_DESCRIBE_STRUCT(VorsaLocalizationSettings, (),
                      (sheetTitles, useSystemLanguagePerDefault, defaultLangCode))

}  // namespace Vorsa::Framework::Localization
