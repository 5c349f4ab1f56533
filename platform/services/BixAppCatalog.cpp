// The catalog requests of the platform manager: terms of use, privacy notice and security questions.
// Each GETs its catalog through BixComunications; a good reply goes to the callback and its text into
// BixCache under the catalog's key, and a failed one falls back to the cached text or the empty record.
#include "platform/core/BixApp.h"

#include "engine/core/Log.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixCache.h"
#include "platform/core/BixComunications.h"

namespace Vorsa::Framework::Managers {
namespace {

using Utils::VorsaSerialization;

// Where a catalog comes from, where its text is kept, and how the log lines name it.
struct Catalog {
    const char* path;
    const char* cacheKey;
    const char* logName;
};

constexpr Catalog kTerms{"/catalog/terms", "Terms", "Terms"};
constexpr Catalog kPrivacy{"/catalog/privacy", "PrivacyPolicy", "Privacy Policy"};
constexpr Catalog kQuestions{"/catalog/question", "SecurityQuestion", "Security questions"};

// The record kept for the catalog: the cached one when its text reads, else the empty record.
template <class Record>
Record CachedOrEmpty(const Catalog& catalog) {
    const std::string cached = BixCache::GetString(catalog.cacheKey, "");
    if (!cached.empty()) {
        if (std::optional<Record> record = VorsaSerialization::FromJson<Record>(cached).record()) {
            if (BixApp::DebugEnabled()) {
                engine::Log::info(std::string("Using cached version for ") + catalog.logName + ".");
            }
            return std::move(*record);
        }
        engine::Log::warning(std::string("The cached ") + catalog.logName + " cannot be read.");
    }
    if (BixApp::DebugEnabled()) {
        engine::Log::info(std::string("Using a clear version for ") + catalog.logName + ".");
    }
    return Record{};
}

// One catalog exchange. A reply that cannot be read is treated like a failed request, so that the
// callback is always called once; its text is never stored.
template <class Record>
engine::Task CatalogExchange(Catalog catalog, Delegates::SimpleDelegate<Record> callback) {
    std::shared_ptr<engine::WebRequest> request = BixComunications::GET(catalog.path);
    co_await engine::waitFor(request);
    Record record{};
    if (request->failed()) {
        if (std::string_view(catalog.cacheKey) == kTerms.cacheKey) {
            engine::Log::info("Entra en error != null");
        }
        record = CachedOrEmpty<Record>(catalog);
    } else if (std::optional<Record> reply = VorsaSerialization::FromJson<Record>(request->text()).record()) {
        if (BixApp::DebugEnabled()) {
            engine::Log::info(std::string(catalog.logName) + " updated from server.");
        }
        BixCache::SetString(catalog.cacheKey, request->text());
        record = std::move(*reply);
    } else {
        engine::Log::warning(std::string("The ") + catalog.logName + " reply cannot be read.");
        record = CachedOrEmpty<Record>(catalog);
    }
    if (callback) {
        callback(std::move(record));
    }
}

}  // namespace

void BixApp::GetTerms(Delegates::SimpleDelegate<TermsData> termsDelegate) {
    startTask(GetTermsTask(std::move(termsDelegate)));
}

engine::Task BixApp::GetTermsTask(Delegates::SimpleDelegate<TermsData> termsDelegate) {
    return CatalogExchange<TermsData>(kTerms, std::move(termsDelegate));
}

void BixApp::GetPrivacyPolicy(Delegates::SimpleDelegate<PrivacyData> privacyPolicyDelegate) {
    startTask(GetPrivacyPolicyTask(std::move(privacyPolicyDelegate)));
}

engine::Task BixApp::GetPrivacyPolicyTask(Delegates::SimpleDelegate<PrivacyData> privacyPolicyDelegate) {
    return CatalogExchange<PrivacyData>(kPrivacy, std::move(privacyPolicyDelegate));
}

void BixApp::GetSecurityQuestions(Delegates::SimpleDelegate<SecurityCuestionData> securityQuestionDelegate) {
    startTask(GetSecurityQuestionsTask(std::move(securityQuestionDelegate)));
}

engine::Task BixApp::GetSecurityQuestionsTask(
    Delegates::SimpleDelegate<SecurityCuestionData> securityQuestionDelegate) {
    return CatalogExchange<SecurityCuestionData>(kQuestions, std::move(securityQuestionDelegate));
}

}  // namespace Vorsa::Framework::Managers
