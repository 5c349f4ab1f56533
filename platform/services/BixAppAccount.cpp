// The account requests of the platform manager: log-in, registration and deletion. Each posts its
// form through BixComunications and reads the reply text with VorsaSerialization; log-in and deletion
// make the reply's player current and share it with the platform's app through BixAppPluginBridge.
#include "platform/core/BixApp.h"

#include "engine/core/Log.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixComunications.h"
#include "platform/core/PlatformDateTime.h"
#include "platform/services/BixAppPluginBridge.h"

namespace Vorsa::Framework::Managers {
namespace {

using Utils::VorsaSerialization;

// The log-in or deletion reply, judged by its text alone: an empty text (a failed or abandoned
// request) is no record; a text that is not the record's JSON is no record and one log line. A
// player whose id is not a non-empty text (a number, say) names nobody, so such a reply is not the
// record either: adopting it would sign in a player without an id.
std::optional<BixApp::UserLoginData> ReadUserLoginReply(const engine::WebRequest& request) {
    auto result = VorsaSerialization::FromJson<BixApp::UserLoginData>(request.text());
    const bool readable = !result.isError() && (!result.record() || !result.record()->player_data ||
                                                BixApp::IsPlayer(*result.record()->player_data));
    if (!readable) {
        engine::Log::warning("Wrong string coming from the server");
        return std::nullopt;
    }
    return std::move(result).record();
}

// Makes the reply's player current and, when one is then set, writes it as the active session.
void AdoptReplyPlayer(const BixApp::UserLoginData& reply) {
    BixApp::SetPlayerData(reply.player_data);
    if (!reply.player_data) {
        return;
    }
    const BixApp::LoggedUserData session(BixApp::playerData(), PlatformDateTime::Now().ToText());
    BixAppPluginBridge::SetLoggedUserInfo(VorsaSerialization::ToJson(session));
}

// Log-in and deletion share one exchange; only the path differs.
engine::Task UserSessionTask(std::string path, std::string userName, std::string password,
                             Delegates::SimpleDelegate<std::optional<BixApp::UserLoginData>> callback) {
    std::shared_ptr<engine::WebRequest> request =
        BixComunications::POST(path, {{"us", std::move(userName)}, {"ps", std::move(password)}});
    co_await engine::waitFor(request);
    std::optional<BixApp::UserLoginData> reply = ReadUserLoginReply(*request);
    if (reply) {
        AdoptReplyPlayer(*reply);
    }
    if (callback) {
        callback(std::move(reply));
    }
}

}  // namespace

void BixApp::UserLogin(std::string userName, std::string password,
                       Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    startTask(UserLoginTask(std::move(userName), std::move(password), std::move(userSessionResultDelegate)));
}

engine::Task BixApp::UserLoginTask(
    std::string userName, std::string password,
    Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    return UserSessionTask("/user/session", std::move(userName), std::move(password),
                           std::move(userSessionResultDelegate));
}

void BixApp::DeleteUser(std::string userName, std::string password,
                        Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    startTask(DeleteUserTask(std::move(userName), std::move(password), std::move(userSessionResultDelegate)));
}

engine::Task BixApp::DeleteUserTask(
    std::string userName, std::string password,
    Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    return UserSessionTask("/user/delete", std::move(userName), std::move(password),
                           std::move(userSessionResultDelegate));
}

void BixApp::UserRegistration(
    std::string userName, std::string passwordA, std::string passwordB, std::int32_t questionIndex,
    std::string answer, std::int32_t gender, std::string age, bool acceptedPrivacyPolicy,
    Delegates::SimpleDelegate<std::optional<UserRegistrationData>> userRegistrationResultDelegate) {
    startTask(UserRegistrationTask(std::move(userName), std::move(passwordA), std::move(passwordB),
                                   questionIndex, std::move(answer), gender, std::move(age),
                                   acceptedPrivacyPolicy, std::move(userRegistrationResultDelegate)));
}

engine::Task BixApp::UserRegistrationTask(
    std::string userName, std::string passwordA, std::string passwordB, std::int32_t questionIndex,
    std::string answer, std::int32_t gender, std::string age, bool acceptedPrivacyPolicy,
    Delegates::SimpleDelegate<std::optional<UserRegistrationData>> userRegistrationResultDelegate) {
    std::shared_ptr<engine::WebRequest> request =
        BixComunications::POST("/user/register", {{"us", std::move(userName)},
                                                  {"psa", std::move(passwordA)},
                                                  {"psb", std::move(passwordB)},
                                                  {"qs", std::to_string(questionIndex)},
                                                  {"aw", std::move(answer)},
                                                  {"gn", std::to_string(gender)},
                                                  {"ed", std::move(age)},
                                                  {"pp", acceptedPrivacyPolicy ? "True" : "False"}});
    co_await engine::waitFor(request);
    std::optional<UserRegistrationData> reply =
        VorsaSerialization::FromJson<UserRegistrationData>(request->text()).record();
    if (userRegistrationResultDelegate) {
        userRegistrationResultDelegate(std::move(reply));
    }
}

}  // namespace Vorsa::Framework::Managers
