// Text helpers of the localization: the second unescaping pass that language texts go through after
// the XML reader has decoded them (used by LanguageFile).
#pragma once

#include <string>
#include <string_view>

namespace Vorsa::Framework::Localization {

class StringExtensions {
  public:
    // Replaces, in this order, every "&apos;", "&quot;", "&gt;", "&lt;" and last "&amp;" by the
    // character it stands for; an empty text comes back unchanged.
    static std::string UnescapeXML(std::string_view s);
};

}  // namespace Vorsa::Framework::Localization
