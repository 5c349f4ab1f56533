// The catalog requests, for each of the three catalogs: a good reply is delivered and cached, a
// failed request (no connection, an error status) falls back to the cached text or the empty record,
// and an unreadable reply or cached text still gets the callback called once, never stored.
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixCache.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::FakeWebClient;
using Vorsa::Framework::Managers::BixCache;
using Vorsa::Framework::Utils::VorsaSerialization;
using JsonCallback = std::function<void(std::string)>;

// Runs the same eight tests for each catalog, with everything that differs between them kept in a
// CatalogKind row. The record types differ, so start() hands each record back as JSON and the
// tests compare plain strings. request() fakes one reply and collects what the callback gets, and
// the text in BixCache carries over from one request to the next inside a test. The log lines tell
// whether the server, the cache or the empty record was used.
struct CatalogKind {
    std::string name;
    std::string cacheKey;
    std::string logName;
    std::string emptyJson;  // the empty record's JSON
    std::string goodReply;  // a reply as the service sends it, already in the record's JSON form
    std::string otherReply;
    std::function<void(BixApp&, JsonCallback)> start;  // delivers the record as its JSON
};

std::ostream& operator<<(std::ostream& out, const CatalogKind& c) {
    return out << c.name;
}

// Turns a callback for text into the typed delegate a request expects. Record cannot be deduced
// from the argument, so each caller names it.
template <class Record>
Vorsa::Framework::Delegates::SimpleDelegate<Record> AsJson(JsonCallback callback) {
    return [callback = std::move(callback)](Record record) { callback(VorsaSerialization::ToJson(record)); };
}

// The replies must match the codec's own output exactly, in field order and spacing, because the
// same string is compared with both the cached text and the delivered record serialised again. The
// cache key and the name in the log can differ from the test name, as with SecurityQuestion and
// Security questions.
const std::vector<CatalogKind> kCatalogs{
    {"Terms", "Terms", "Terms", R"({"s":0,"m":"","terms":"","terms_en":"","terms_fr":""})",
     R"({"s":400,"m":"OK","terms":"Reglas","terms_en":"Rules","terms_fr":"Règles"})",
     R"({"s":401,"m":"ERROR_401","terms":"","terms_en":"","terms_fr":""})",
     [](BixApp& app, JsonCallback cb) { app.GetTerms(AsJson<BixApp::TermsData>(std::move(cb))); }},
    {"PrivacyPolicy", "PrivacyPolicy", "Privacy Policy",
     R"({"s":0,"m":"","privacy":"","privacy_en":"","privacy_fr":""})",
     R"({"s":400,"m":"OK","privacy":"Aviso","privacy_en":"Notice","privacy_fr":"Avis"})",
     R"({"s":401,"m":"ERROR_401","privacy":"","privacy_en":"","privacy_fr":""})",
     [](BixApp& app, JsonCallback cb) { app.GetPrivacyPolicy(AsJson<BixApp::PrivacyData>(std::move(cb))); }},
    {"SecurityQuestions", "SecurityQuestion", "Security questions", R"({"s":0,"m":"","cat_question":[]})",
     R"({"s":400,"m":"OK","cat_question":[{"id":"1","question":"Color favorito","status":"1"},)"
     R"({"id":"2","question":"Mascota","status":"0"}]})",
     R"({"s":401,"m":"ERROR_401","cat_question":[]})",
     [](BixApp& app, JsonCallback cb) {
         app.GetSecurityQuestions(AsJson<BixApp::SecurityCuestionData>(std::move(cb)));
     }},
};

class CatalogRequestTest : public PlatformTest, public ::testing::WithParamInterface<CatalogKind> {
  protected:
    // Runs one request answered as given; returns the delivered records' JSON (one per call).
    std::vector<std::string> request(long status, const std::string& body,
                                     const std::string& transportError = {}) {
        web->setResponder([=](const engine::WebRequest&) {
            return FakeWebClient::Answer{status, body, transportError};
        });
        std::vector<std::string> delivered;
        GetParam().start(*app, [&](std::string json) { delivered.push_back(std::move(json)); });
        // The result is not checked here. If no callback comes within the frame limit the list
        // stays empty, and the caller's comparison with one record fails.
        stepUntil([&] { return !delivered.empty(); });
        // A second callback in the following frame would make the list two long and fail the same
        // comparison.
        world.step(0.1f);
        return delivered;
    }
    std::vector<std::string> offline() { return request(0, "", "Could not resolve host"); }
    // The default text tells a key that was never stored from one that holds an empty text.
    std::string cached() const { return BixCache::GetString(GetParam().cacheKey, "<none>"); }
    int lines(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.lines()) {
            n += line.text == text ? 1 : 0;
        }
        return n;
    }

    // The base fixture, and with it the engine, is complete before this initialiser runs. Debug is
    // on because the lines naming the source of a record depend on it.
    BixApp* app = &placeApp(/*debug=*/true);
};

TEST_P(CatalogRequestTest, OfflineWithoutACachedTextDeliversTheEmptyRecord) {
    EXPECT_EQ(offline(), std::vector<std::string>{GetParam().emptyJson});
    EXPECT_EQ(lines("Using a clear version for " + GetParam().logName + "."), 1);
    // Only the terms request writes this line, and it writes it whatever the debug flag says.
    EXPECT_EQ(lines("Entra en error != null"), GetParam().name == "Terms" ? 1 : 0);
    // The empty record is only delivered; storing it would make later failures look as if they had
    // a cached version.
    EXPECT_EQ(cached(), "<none>");
}

TEST_P(CatalogRequestTest, AGoodReplyIsCachedWholeAndServesTheNextFailedRequest) {
    EXPECT_EQ(request(200, GetParam().goodReply), std::vector<std::string>{GetParam().goodReply});
    EXPECT_EQ(lines(GetParam().logName + " updated from server."), 1);
    EXPECT_EQ(cached(), GetParam().goodReply);
    // The second request fails, so the same text can only come from the cache filled by the first.
    EXPECT_EQ(offline(), std::vector<std::string>{GetParam().goodReply});
    EXPECT_EQ(lines("Using cached version for " + GetParam().logName + "."), 1);
}

TEST_P(CatalogRequestTest, AnErrorStatusWithAJsonBodyIsAFailedRequestAndUsesTheCache) {
    BixCache::SetString(GetParam().cacheKey, GetParam().goodReply);
    // The body is readable JSON and would be accepted with status 200; status 500 alone sends the
    // request to the cache.
    EXPECT_EQ(request(500, GetParam().otherReply), std::vector<std::string>{GetParam().goodReply});
    EXPECT_EQ(cached(), GetParam().goodReply);
}

TEST_P(CatalogRequestTest, AReplyWithTheIncompleteUrlCodeReplacesTheCacheAndIsServedOffline) {
    BixCache::SetString(GetParam().cacheKey, GetParam().goodReply);
    // The code 401 sits inside the body while the HTTP status is 200, so the reply counts as good.
    // It replaces the filled cached text even though its own texts or list are empty.
    EXPECT_EQ(request(200, GetParam().otherReply), std::vector<std::string>{GetParam().otherReply});
    EXPECT_EQ(offline(), std::vector<std::string>{GetParam().otherReply});
}

TEST_P(CatalogRequestTest, AnUnreadableReplyDeliversTheCachedRecordAndIsNeverStored) {
    BixCache::SetString(GetParam().cacheKey, GetParam().goodReply);
    EXPECT_EQ(request(200, "<html>502 Bad Gateway</html>"), std::vector<std::string>{GetParam().goodReply});
    EXPECT_EQ(cached(), GetParam().goodReply);
}

TEST_P(CatalogRequestTest, AnUnreadableReplyWithoutACachedTextDeliversTheEmptyRecord) {
    // The JSON stops after the first field, so it cannot be read, and with nothing cached only the
    // empty record is left.
    EXPECT_EQ(request(200, "{\"s\":400,"), std::vector<std::string>{GetParam().emptyJson});
    EXPECT_EQ(cached(), "<none>");
}

TEST_P(CatalogRequestTest, AnUnreadableCachedTextDeliversTheEmptyRecordWithOneLine) {
    BixCache::SetString(GetParam().cacheKey, "not json at all");
    EXPECT_EQ(offline(), std::vector<std::string>{GetParam().emptyJson});
    // The bad cached text is reported by a single warning, and the callback still gets its record.
    EXPECT_EQ(log.count(LogLevel::Warning, "cannot be read"), 1);
}

TEST_P(CatalogRequestTest, WithoutTheDebugFlagOnlyTheAlwaysLinesAreWritten) {
    // The fixture placed the app with debug on, so the flag is cleared before the first request.
    app->debug = false;
    offline();
    request(200, GetParam().goodReply);
    EXPECT_EQ(lines("Using a clear version for " + GetParam().logName + "."), 0);
    EXPECT_EQ(lines(GetParam().logName + " updated from server."), 0);
    // Two requests have run, but only the offline one failed, so the terms line appears once and
    // not twice.
    EXPECT_EQ(lines("Entra en error != null"), GetParam().name == "Terms" ? 1 : 0);
    EXPECT_EQ(cached(), GetParam().goodReply);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, CatalogRequestTest, ::testing::ValuesIn(kCatalogs),
                         [](const auto& param) { return param.param.name; });

}  // namespace
