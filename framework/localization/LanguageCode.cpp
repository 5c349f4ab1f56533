// Text forms of the language codes, generated from the same list as the enumeration so that the two
// cannot drift apart.
#include "framework/localization/LanguageCode.h"

#include <array>

namespace Vorsa::Framework::Localization {
namespace {

constexpr std::array<std::string_view, kLanguageCodeCount> kCodeTexts = {
#define VORSA_LANGUAGE_CODE_TEXT(code) #code,
    VORSA_LANGUAGE_CODE_LIST(VORSA_LANGUAGE_CODE_TEXT)
#undef VORSA_LANGUAGE_CODE_TEXT
};

#define VORSA_LANGUAGE_CODE_ONE(code) +1
static_assert(0 VORSA_LANGUAGE_CODE_LIST(VORSA_LANGUAGE_CODE_ONE) == kLanguageCodeCount,
              "the list holds every code once");
#undef VORSA_LANGUAGE_CODE_ONE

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
