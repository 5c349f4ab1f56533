// Each entity is replaced in one left-to-right pass over the whole text before the next one is
// looked for, so "&amp;lt;" ends as "&lt;": the ampersand comes back last, and nothing it produces
// is decoded again.
#include "framework/localization/StringExtensions.h"

#include <array>
#include <utility>

namespace Vorsa::Framework::Localization {
namespace {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace

std::string StringExtensions::UnescapeXML(std::string_view s) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEntities = {{
        {"&apos;", "'"},
        {"&quot;", "\""},
        {"&gt;", ">"},
        {"&lt;", "<"},
        {"&amp;", "&"},
    }};
    std::string text(s);
    for (const auto& [entity, character] : kEntities) {
        if (text.find(entity) != std::string::npos) {
            text = replaceAll(text, entity, character);
        }
    }
    return text;
}

}  // namespace Vorsa::Framework::Localization
