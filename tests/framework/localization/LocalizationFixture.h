// A fresh engine over a temporary data folder and a temporary assets folder that each test fills
// with the settings asset and the language files it needs. The localization's statics are reset
// before and after each test, since every test has an engine of its own.
#pragma once

#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "framework/localization/VorsaLanguage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace localization_testing {

class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest() {
        Vorsa::Framework::Localization::VorsaLanguage::Reset();
        world.device().systemLanguage = "Unknown";
        world.device().cultureLanguage = "iv";
    }
    ~LocalizationTest() override { Vorsa::Framework::Localization::VorsaLanguage::Reset(); }

    // Writes the settings asset with these sheet titles and default language.
    void writeSettings(std::initializer_list<std::string_view> sheetTitles, std::string_view defaultLangCode,
                       bool useSystemLanguage = true) {
        std::string titles;
        for (std::string_view title : sheetTitles) {
            titles += (titles.empty() ? "\"" : ",\"") + std::string(title) + "\"";
        }
        writeAsset("Languages/VorsaLocalizationSettings.json",
                   "{\"sheetTitles\":[" + titles +
                       "],\"useSystemLanguagePerDefault\":" + (useSystemLanguage ? "true" : "false") +
                       ",\"defaultLangCode\":\"" + std::string(defaultLangCode) + "\"}");
    }
    // Writes the language file of a code and sheet holding these entries (key, text).
    void writeSheet(std::string_view code, std::string_view sheet,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sheet>\n";
        for (const auto& [key, text] : entries) {
            xml += "  <entry name=\"" + std::string(key) + "\">" + std::string(text) + "</entry>\n";
        }
        writeLanguageFile(code, sheet, xml + "</sheet>\n");
    }
    // Writes a language file with exactly this text.
    void writeLanguageFile(std::string_view code, std::string_view sheet, std::string_view text) {
        writeAsset("Languages/" + std::string(code) + "_" + std::string(sheet) + ".xml", text);
    }
    void writeAsset(const std::string& name, std::string_view text) {
        const std::filesystem::path path = assets.path() / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::Storage::writeAllText(path, text));
    }

    testing_support::TempDirectory data;
    testing_support::TempDirectory assets;
    testing_support::LogCapture log;
    engine::Engine world{engine::EngineConfig{data.path(), assets.path(), 1}};
};

}  // namespace localization_testing
