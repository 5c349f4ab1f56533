// The catalog requests of the platform manager: terms of use, privacy notice and security questions.
// Each is a BixRequest that GETs its catalog: a good reply goes to the callback and its text into
// BixCache under the catalog's key, and a failed or unreadable one falls back to the cached record or
// the empty one, so that the callback is always called once.
#include "platform/core/BixApp.h"

#include "platform/core/BixExchange.h"

namespace Vorsa::Framework::Managers {
namespace {

using ELevel = BixLogLine::ELevel;

// A catalog: where it comes from, where its text is kept, and how the log lines name it.
template <class Record>
BixRequest<Record> Catalog(const std::string& path, const std::string& cacheKey, const std::string& logName,
                           const BixLogLine& failedLine = {}) {
    return {.method = EBixMethod::Get,
            .path = path,
            .unread = EUnreadReply::CachedRecord,
            .cacheKey = cacheKey,
            .cacheName = logName,
            .failedLine = failedLine,
            .unreadableLine = {ELevel::Warning, "The " + logName + " reply cannot be read."},
            .readLine = {ELevel::Debug, logName + " updated from server."}};
}

const BixRequest<BixApp::TermsData> kTerms =
    Catalog<BixApp::TermsData>("/catalog/terms", "Terms", "Terms", {ELevel::Info, "Entra en error != null"});
const BixRequest<BixApp::PrivacyData> kPrivacy =
    Catalog<BixApp::PrivacyData>("/catalog/privacy", "PrivacyPolicy", "Privacy Policy");
const BixRequest<BixApp::SecurityCuestionData> kQuestions =
    Catalog<BixApp::SecurityCuestionData>("/catalog/question", "SecurityQuestion", "Security questions");

}  // namespace

void BixApp::GetTerms(Delegates::SimpleDelegate<TermsData> termsDelegate) {
    startTask(GetTermsTask(std::move(termsDelegate)));
}

engine::Task BixApp::GetTermsTask(Delegates::SimpleDelegate<TermsData> termsDelegate) {
    return BixExchange::Run(kTerms, {}, std::move(termsDelegate));
}

void BixApp::GetPrivacyPolicy(Delegates::SimpleDelegate<PrivacyData> privacyPolicyDelegate) {
    startTask(GetPrivacyPolicyTask(std::move(privacyPolicyDelegate)));
}

engine::Task BixApp::GetPrivacyPolicyTask(Delegates::SimpleDelegate<PrivacyData> privacyPolicyDelegate) {
    return BixExchange::Run(kPrivacy, {}, std::move(privacyPolicyDelegate));
}

void BixApp::GetSecurityQuestions(Delegates::SimpleDelegate<SecurityCuestionData> securityQuestionDelegate) {
    startTask(GetSecurityQuestionsTask(std::move(securityQuestionDelegate)));
}

engine::Task BixApp::GetSecurityQuestionsTask(
    Delegates::SimpleDelegate<SecurityCuestionData> securityQuestionDelegate) {
    return BixExchange::Run(kQuestions, {}, std::move(securityQuestionDelegate));
}

}  // namespace Vorsa::Framework::Managers
