// The catalog cache across runs of the app's own start scene: the terms, privacy notice and
// security questions fetched in an online run reach a later run without a connection, through the
// cache file that the first run writes when it quits.
#include "app/scenes/GameContent.h"
#include "engine/core/Engine.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixCache.h"
#include "platform/core/PlatformSettings.h"
#include "platform/ui/BixAppUI.h"
#include "tests/support/FakeWebClient.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using testing_support::FakeWebClient;
using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixCache;

constexpr float kFrame = 1.0f / 64.0f;
constexpr const char* kTerms = R"({"s":400,"m":"","terms":"Reglas","terms_en":"Rules","terms_fr":"Règles"})";
constexpr const char* kPrivacy =
    R"({"s":400,"m":"","privacy":"Aviso","privacy_en":"Notice","privacy_fr":"Avis"})";
constexpr const char* kQuestions =
    R"({"s":400,"m":"","cat_question":[{"id":"1","question":"a","status":"1"},)"
    R"({"id":"2","question":"b","status":"1"},{"id":"3","question":"c","status":"1"},)"
    R"({"id":"4","question":"d","status":"1"}]})";

// One run of the app from its start scene on a data folder, online (the catalogs answer) or not.
class AppRun {
  public:
    AppRun(const std::filesystem::path& data, bool online) : world(engine::EngineConfig{data, {}, 1}) {
        BixApp::ResetRunState();
        Vorsa::Framework::Managers::RegisterPlatformSettings(world.settings());
        world.settings().set(Vorsa::Framework::Managers::PlatformSettings::kSharedDataDir,
                             (data / "shared").string());
        GameContent::Register(world);
        web->setResponder(
            [online](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
                if (!online) {
                    return FakeWebClient::Answer{0, "", "Could not resolve host"};
                }
                for (const auto& [path, body] :
                     {std::pair{"/catalog/terms", kTerms}, std::pair{"/catalog/privacy", kPrivacy},
                      std::pair{"/catalog/question", kQuestions}}) {
                    if (request.url().ends_with(path)) {
                        return FakeWebClient::Answer{200, body, {}};
                    }
                }
                return FakeWebClient::Answer{0, "", "Could not resolve host"};
            });
        world.loadScene("Start");
    }
    // Runs frames until holds() is true; false when it never was within a minute of game time.
    template <class Predicate>
    bool runUntil(Predicate holds) {
        for (int i = 0; i < 64 * 60 && !holds(); ++i) {
            world.step(kFrame);
        }
        return holds();
    }
    std::size_t questionsOffered() {
        auto* ui = Vorsa::Framework::UI::BixAppUI::Instance();
        auto* form = ui ? ui->registerPanel.get() : nullptr;
        return form ? form->recoverPasswordQuestionDropdown->options().size() : 0;
    }

    engine::Engine world;
    std::shared_ptr<FakeWebClient> web = FakeWebClient::installOn(world);
};

TEST(CatalogCacheRunsTest, AnOnlineRunsCatalogsServeTheNextRunOffline) {
    testing_support::TempDirectory data;
    {
        AppRun online(data.path(), /*online=*/true);
        ASSERT_TRUE(online.runUntil([] {
            return !BixCache::GetString("Terms", "").empty() &&
                   !BixCache::GetString("PrivacyPolicy", "").empty() &&
                   !BixCache::GetString("SecurityQuestion", "").empty();
        }));
        online.world.quit();
    }
    ASSERT_TRUE(std::filesystem::exists(data.path() / "cache.txt"));

    AppRun offline(data.path(), /*online=*/false);
    ASSERT_TRUE(offline.runUntil([&] { return offline.questionsOffered() == 4; }))
        << "the questions come from the first run's cache";
    std::optional<BixApp::TermsData> terms;
    std::optional<BixApp::PrivacyData> privacy;
    BixApp::Instance()->GetTerms([&](BixApp::TermsData record) { terms = std::move(record); });
    BixApp::Instance()->GetPrivacyPolicy([&](BixApp::PrivacyData record) { privacy = std::move(record); });
    ASSERT_TRUE(offline.runUntil([&] { return terms && privacy; }));
    EXPECT_EQ(terms->terms_en, "Rules");
    EXPECT_EQ(privacy->privacy_en, "Notice");
}

}  // namespace
