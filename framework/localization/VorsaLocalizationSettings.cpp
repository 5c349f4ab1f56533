// Reads the settings asset through the record codec, so that members left out of the asset keep the
// defaults declared above, and turns language texts into codes.
#include "framework/localization/VorsaLocalizationSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Storage.h"
#include "framework/serialization/VorsaSerialization.h"

#include <cctype>

namespace Vorsa::Framework::Localization {

// Case is ignored but the separator is not: "pt_br" gives PT_BR, while "pt-BR" becomes "PT-BR",
// matches no code and ends as EN with an error line. Callers therefore cannot recognise an unknown
// text by the result.
LanguageCode VorsaLocalizationSettings::GetLanguageEnum(std::string_view langCode) {
    std::string upper(langCode);
    for (char& c : upper) {
        // The cast to unsigned char is required: toupper is undefined for the negative values that
        // a char of a non-ASCII text may have.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (const auto code = LanguageCodeFromText(upper)) {
        return *code;
    }
    engine::Log::error("ERORR: There is no language: [" + upper + "]");
    return LanguageCode::EN;
}

VorsaLocalizationSettings VorsaLocalizationSettings::Load(const engine::Resources& resources,
                                                          std::string_view name) {
    const auto path = resources.locate(name);
    // A resource that is not found and a file that cannot be read both end as no text, and share
    // the message below.
    const std::optional<std::string> text = path ? engine::Storage::readAllText(*path) : std::nullopt;
    if (!text) {
        engine::Log::error("Localization settings '" + std::string(name) +
                           "' were not found; no sheets are configured");
        return {};
    }
    auto read = Utils::VorsaSerialization::FromJson<VorsaLocalizationSettings>(*text);
    // No record means either a decoding error or an empty file; isError tells them apart for the
    // message.
    if (!read.record()) {
        engine::Log::error("Localization settings '" + std::string(name) + "' cannot be read (" +
                           (read.isError() ? read.error() : std::string("the file is empty")) +
                           "); no sheets are configured");
        return {};
    }
    return std::move(*read.record());
}

}  // namespace Vorsa::Framework::Localization
