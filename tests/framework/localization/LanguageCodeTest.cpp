// Language codes and the three ways a text becomes one: a code's own text form, the tolerant
// reading of the settings (upper-casing, EN with an error for anything unknown) and the table of
// device language names.
#include "framework/localization/LanguageCode.h"
#include "framework/localization/VorsaLanguage.h"
#include "framework/localization/VorsaLocalizationSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Vorsa::Framework::Localization {
namespace {

using engine::LogLevel;

// Pins the links between language codes, their numbers and their names. Sample rows fix individual
// numbers, then a walk over the whole range checks that texts are distinct and convert back. The
// conversions differ in how they report a miss: the exact reading returns an empty optional, the
// settings reading returns EN and logs, and the device name table returns N without logging. Log
// captures tell the last two apart.
TEST(LanguageCode, MembersHaveTheirPublishedValuesAndTextForms) {
    struct Case {
        LanguageCode code;
        std::int32_t value;
        const char* text;
    };
    // The rows are spread from the first value to the last, so a code inserted or removed in
    // between shifts the later numbers and fails here. HE and IW are separate members with their
    // own values, 95 and 108.
    const Case cases[] = {
        {LanguageCode::N, 0, "N"},           {LanguageCode::AA, 1, "AA"},
        {LanguageCode::AR_SA, 6, "AR_SA"},   {LanguageCode::AR_QA, 20, "AR_QA"},
        {LanguageCode::DE_LU, 41, "DE_LU"},  {LanguageCode::EN, 44, "EN"},
        {LanguageCode::EN_GB, 51, "EN_GB"},  {LanguageCode::ES, 57, "ES"},
        {LanguageCode::ES_PR, 75, "ES_PR"},  {LanguageCode::FR, 82, "FR"},
        {LanguageCode::HI, 94, "HI"},        {LanguageCode::HE, 95, "HE"},
        {LanguageCode::IN, 103, "IN"},       {LanguageCode::IW, 108, "IW"},
        {LanguageCode::JI, 110, "JI"},       {LanguageCode::JW, 111, "JW"},
        {LanguageCode::MO, 131, "MO"},       {LanguageCode::NO, 140, "NO"},
        {LanguageCode::PT, 147, "PT"},       {LanguageCode::PT_BR, 148, "PT_BR"},
        {LanguageCode::RO_MO, 153, "RO_MO"}, {LanguageCode::SH, 160, "SH"},
        {LanguageCode::SV_FI, 173, "SV_FI"}, {LanguageCode::ZH, 199, "ZH"},
        {LanguageCode::ZH_SG, 203, "ZH_SG"}, {LanguageCode::ZU, 204, "ZU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(static_cast<std::int32_t>(c.code), c.value);
        EXPECT_EQ(LanguageCodeText(c.code), c.text);
        EXPECT_EQ(LanguageCodeFromText(c.text), c.code);
    }
}

TEST(LanguageCode, EveryValueHasADistinctTextThatReadsBack) {
    // Holds views and not copies, so the texts must stay valid after the call that returned them.
    std::set<std::string_view> seen;
    for (std::int32_t value = 0; value < kLanguageCodeCount; ++value) {
        const auto code = static_cast<LanguageCode>(value);
        const std::string_view text = LanguageCodeText(code);
        SCOPED_TRACE(std::string(text));
        // The second member of the result is false when the text is already in the set, which
        // exposes two codes sharing one text.
        EXPECT_TRUE(seen.insert(text).second);
        EXPECT_EQ(LanguageCodeFromText(text), code);
        // Three shapes are accepted: two letters such as "ES", five characters with an underscore
        // in the middle such as "PT_BR", and a single letter for value 0 alone.
        EXPECT_TRUE(text.size() == 2 || (text.size() == 1 && value == 0) ||
                    (text.size() == 5 && text[2] == '_'));
    }
    // Values run from 0 to 204, which makes 205. The literal makes a changed count fail even when
    // the constant was changed along with the enum.
    EXPECT_EQ(seen.size(), 205u);
    // One past the last value and one before the first both give the text of value 0. Such a
    // number therefore does not survive a round trip: "N" reads back as 0.
    EXPECT_EQ(LanguageCodeText(static_cast<LanguageCode>(205)), "N");
    EXPECT_EQ(LanguageCodeText(static_cast<LanguageCode>(-1)), "N");
    EXPECT_EQ(LanguageCodeFromText("es"), std::nullopt);  // only the exact text form
    EXPECT_EQ(LanguageCodeFromText(""), std::nullopt);
}

TEST(LanguageCode, GetLanguageEnumUpperCasesAndFallsBackToEnglishWithAnError) {
    struct Case {
        const char* input;
        LanguageCode expected;
        const char* error;  // the whole error line, or nullptr for none
    };
    // Upper-casing is the sole repair made to the input. A hyphen is not turned into an underscore
    // and a leading space is not trimmed, so "en-gb" and " es" fall back to EN. The message quotes
    // the upper-cased text, as in [XX] for "xx". "n" is a real code and gives N without an error.
    const Case cases[] = {
        {"ES", LanguageCode::ES, nullptr},
        {"es", LanguageCode::ES, nullptr},
        {"pt_br", LanguageCode::PT_BR, nullptr},
        {"Pt_Br", LanguageCode::PT_BR, nullptr},
        {"n", LanguageCode::N, nullptr},
        {"xx", LanguageCode::EN, "ERORR: There is no language: [XX]"},
        {"en-gb", LanguageCode::EN, "ERORR: There is no language: [EN-GB]"},
        {" es", LanguageCode::EN, "ERORR: There is no language: [ ES]"},
        {"", LanguageCode::EN, "ERORR: There is no language: []"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Created anew in each pass, so that the line count below belongs to one input.
        testing_support::LogCapture log;
        EXPECT_EQ(VorsaLocalizationSettings::GetLanguageEnum(c.input), c.expected);
        if (c.error) {
            // Stops the test here if the count is wrong, since the next lines index the first
            // entry.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
            EXPECT_EQ(log.lines()[0].text, c.error);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST(LanguageCode, DeviceLanguageNamesMapByTheSystemLanguageTable) {
    // Names must match exactly, including case: "Spanish" gives ES, but "spanish" and the code
    // "ES" give N. A code in the enum does not imply a row here: HI exists, yet "Hindi" gives N.
    // Where the enum has similar codes the row decides, as with Indonesian, which gives ID and not
    // IN.
    const std::pair<const char*, LanguageCode> table[] = {
        {"Afrikaans", LanguageCode::AF},
        {"Arabic", LanguageCode::AR},
        {"Basque", LanguageCode::EU},
        {"Belarusian", LanguageCode::BE},
        {"Bulgarian", LanguageCode::BG},
        {"Catalan", LanguageCode::CA},
        {"Chinese", LanguageCode::ZH},
        {"Czech", LanguageCode::CS},
        {"Danish", LanguageCode::DA},
        {"Dutch", LanguageCode::NL},
        {"English", LanguageCode::EN},
        {"Estonian", LanguageCode::ET},
        {"Faroese", LanguageCode::FO},
        {"Finnish", LanguageCode::FI},
        {"French", LanguageCode::FR},
        {"German", LanguageCode::DE},
        {"Greek", LanguageCode::EL},
        {"Hebrew", LanguageCode::HE},
        {"Hungarian", LanguageCode::HU},
        {"Icelandic", LanguageCode::IS},
        {"Indonesian", LanguageCode::ID},
        {"Italian", LanguageCode::IT},
        {"Japanese", LanguageCode::JA},
        {"Korean", LanguageCode::KO},
        {"Latvian", LanguageCode::LV},
        {"Lithuanian", LanguageCode::LT},
        {"Norwegian", LanguageCode::NO},
        {"Polish", LanguageCode::PL},
        {"Portuguese", LanguageCode::PT},
        {"Romanian", LanguageCode::RO},
        {"Russian", LanguageCode::RU},
        {"Serbo-Croatian", LanguageCode::SH},
        {"Slovak", LanguageCode::SK},
        {"Slovenian", LanguageCode::SL},
        {"Spanish", LanguageCode::ES},
        {"Swedish", LanguageCode::SV},
        {"Thai", LanguageCode::TH},
        {"Turkish", LanguageCode::TR},
        {"Ukrainian", LanguageCode::UK},
        {"Vietnamese", LanguageCode::VI},
        // Everything else names no code of the table.
        {"Chinese Simplified", LanguageCode::N},
        {"Chinese Traditional", LanguageCode::N},
        {"Unknown", LanguageCode::N},
        {"spanish", LanguageCode::N},
        {"Hindi", LanguageCode::N},
        {"ES", LanguageCode::N},
        {"", LanguageCode::N},
    };
    // One capture spans the whole loop, because neither hits nor misses may log.
    testing_support::LogCapture log;
    for (const auto& [name, code] : table) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VorsaLanguage::LanguageNameToCode(name), code);
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace Vorsa::Framework::Localization
