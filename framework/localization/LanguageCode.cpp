// Text forms of the language codes, generated from the same list as the enumeration so that the two
// cannot drift apart.
#include "framework/localization/LanguageCode.h"

#include <array>
#include <iterator>

namespace Vorsa::Framework::Localization {
namespace {

#define VORSA_LANGUAGE_CODE_TEXT(code) #code,
constexpr std::string_view kListedTexts[] = {VORSA_LANGUAGE_CODE_LIST(VORSA_LANGUAGE_CODE_TEXT)};
#undef VORSA_LANGUAGE_CODE_TEXT
static_assert(std::size(kListedTexts) == kLanguageCodeCount, "the list holds every code once");
constexpr std::array<std::string_view, kLanguageCodeCount> kCodeTexts = std::to_array(kListedTexts);

}  // namespace

std::string_view LanguageCodeText(LanguageCode code) {
    const auto index = static_cast<std::int32_t>(code);
    return index >= 0 && index < kLanguageCodeCount ? kCodeTexts[static_cast<std::size_t>(index)]
                                                    : kCodeTexts[0];
}

std::optional<LanguageCode> LanguageCodeFromText(std::string_view text) {
    for (std::size_t index = 0; index < kCodeTexts.size(); ++index) {
        if (kCodeTexts[index] == text) {
            return static_cast<LanguageCode>(index);
        }
    }
    return std::nullopt;
}

}  // namespace Vorsa::Framework::Localization
