// The account requests of the platform manager: log-in, registration and deletion. Each is a
// BixRequest run by BixExchange; log-in and deletion make the reply's player current and share it
// with the platform's app through BixAppPluginBridge.
#include "platform/core/BixApp.h"

#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixExchange.h"
#include "platform/core/PlatformDateTime.h"
#include "platform/services/BixAppPluginBridge.h"

namespace Vorsa::Framework::Managers {
namespace {

using Utils::VorsaSerialization;

// A player whose id is not a non-empty text (a number, say) names nobody: a reply with one is not
// taken, since adopting it would sign in a player without an id.
bool NamesAPlayer(const BixApp::UserLoginData& reply) {
    return !reply.player_data || BixApp::IsPlayer(*reply.player_data);
}

// Log-in and deletion are judged by the reply's text alone: an empty text (a failed or abandoned
// request) is no record; a text that is not the record's JSON is no record and one log line.
BixRequest<BixApp::UserLoginData> SessionRequest(std::string path) {
    return {.path = std::move(path),
            .judgedByText = true,
            .accepts = NamesAPlayer,
            .unreadableLine = {BixLogLine::ELevel::Warning, "Wrong string coming from the server"}};
}

const BixRequest<BixApp::UserLoginData> kLogin = SessionRequest("/user/session");
const BixRequest<BixApp::UserLoginData> kDeleteUser = SessionRequest("/user/delete");
const BixRequest<BixApp::UserRegistrationData> kRegistration{.path = "/user/register", .judgedByText = true};

// Makes the reply's player current and, when one is then set, writes it as the active session.
void AdoptReplyPlayer(const BixApp::UserLoginData& reply) {
    BixApp::SetPlayerData(reply.player_data);
    if (!reply.player_data) {
        return;
    }
    const BixApp::LoggedUserData session(BixApp::playerData(), PlatformDateTime::Now().ToText());
    BixAppPluginBridge::SetLoggedUserInfo(VorsaSerialization::ToJson(session));
}

// The callback of log-in and deletion: a record read first makes its player current.
Delegates::SimpleDelegate<std::optional<BixApp::UserLoginData>> AdoptingPlayer(
    Delegates::SimpleDelegate<std::optional<BixApp::UserLoginData>> callback) {
    return [callback = std::move(callback)](std::optional<BixApp::UserLoginData> reply) {
        if (reply) {
            AdoptReplyPlayer(*reply);
        }
        if (callback) {
            callback(std::move(reply));
        }
    };
}

}  // namespace

void BixApp::UserLogin(std::string userName, std::string password,
                       Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    startTask(UserLoginTask(std::move(userName), std::move(password), std::move(userSessionResultDelegate)));
}

engine::Task BixApp::UserLoginTask(
    std::string userName, std::string password,
    Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    return BixExchange::Run(kLogin, {{"us", std::move(userName)}, {"ps", std::move(password)}},
                            AdoptingPlayer(std::move(userSessionResultDelegate)));
}

void BixApp::DeleteUser(std::string userName, std::string password,
                        Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    startTask(DeleteUserTask(std::move(userName), std::move(password), std::move(userSessionResultDelegate)));
}

engine::Task BixApp::DeleteUserTask(
    std::string userName, std::string password,
    Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate) {
    return BixExchange::Run(kDeleteUser, {{"us", std::move(userName)}, {"ps", std::move(password)}},
                            AdoptingPlayer(std::move(userSessionResultDelegate)));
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
    return BixExchange::Run(kRegistration,
                            {{"us", std::move(userName)},
                             {"psa", std::move(passwordA)},
                             {"psb", std::move(passwordB)},
                             {"qs", std::to_string(questionIndex)},
                             {"aw", std::move(answer)},
                             {"gn", std::to_string(gender)},
                             {"ed", std::move(age)},
                             {"pp", acceptedPrivacyPolicy ? "True" : "False"}},
                            std::move(userRegistrationResultDelegate));
}

}  // namespace Vorsa::Framework::Managers
