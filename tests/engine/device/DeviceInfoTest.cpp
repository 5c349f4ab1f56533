// The system language and culture language read from POSIX locale names.
#include "engine/device/DeviceInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceInfo, LocaleGivesTheSystemLanguageAndTheCultureLanguage) {
    struct Case {
        const char* locale;
        const char* language;
        const char* culture;
    };
    // The culture is the part before any underscore, dot or at sign, and is kept even when the
    // language has no name here, as with "eo". Only the Chinese entries need the territory to pick
    // a name. "C", "POSIX" and an empty locale give "iv", with or without an encoding suffix.
    const Case cases[] = {
        {"es_MX.UTF-8", "Spanish", "es"},
        {"en_GB", "English", "en"},
        {"pt_BR.UTF-8", "Portuguese", "pt"},
        {"fr", "French", "fr"},
        {"sr_RS@latin", "Serbo-Croatian", "sr"},
        {"zh_CN.UTF-8", "Chinese Simplified", "zh"},
        {"zh_TW", "Chinese Traditional", "zh"},
        {"nb_NO.UTF-8", "Norwegian", "nb"},
        {"eo.UTF-8", "Unknown", "eo"},
        {"C", "Unknown", "iv"},
        {"POSIX", "Unknown", "iv"},
        {"", "Unknown", "iv"},
        {"C.UTF-8", "Unknown", "iv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // A fresh object for each case, so a value left by an earlier locale cannot make a later
        // one pass.
        engine::DeviceInfo info;
        info.setLocale(c.locale);
        EXPECT_EQ(info.systemLanguage, c.language);
        EXPECT_EQ(info.cultureLanguage, c.culture);
    }
}

TEST(DeviceInfo, DetectDescribesTheRunningSystem) {
    const engine::DeviceInfo info = engine::DeviceInfo::detect();
    EXPECT_EQ(info.platform, engine::RuntimePlatform::Other);
    // The text differs between machines, so it is only required not to be empty.
    EXPECT_FALSE(info.operatingSystem.empty());
}

}  // namespace
