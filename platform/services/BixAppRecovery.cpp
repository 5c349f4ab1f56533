// The password recovery requests of the platform manager: begin, end by one of two methods, and the
// reset of the password. Each is a BixRequest run by BixExchange, which hands the reply's record (or
// none) to its callback; none of them changes the client's state.
#include "platform/core/BixApp.h"

#include "platform/core/BixExchange.h"

namespace Vorsa::Framework::Managers {
namespace {

// Each reply is judged by its text alone, whatever its status: the record, or none for an empty text
// or one that is not the record's JSON.
const BixRequest<BixApp::RecoverProcessBeginData> kRecoverBegin{.path = "/user/recover/begin",
                                                                .judgedByText = true};
const BixRequest<BixApp::RecoverProcessEndData> kRecoverEnd{.path = "/user/recover/end",
                                                            .judgedByText = true};
const BixRequest<BixApp::PasswordResetData> kPasswordReset{.path = "/user/reset", .judgedByText = true};

}  // namespace

void BixApp::PasswordResetStart(
    std::string userName,
    Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> recoverProcessBeginDelegate) {
    startTask(PasswordResetStartTask(std::move(userName), std::move(recoverProcessBeginDelegate)));
}

engine::Task BixApp::PasswordResetStartTask(
    std::string userName,
    Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> recoverProcessBeginDelegate) {
    return BixExchange::Run(kRecoverBegin, {{"us", std::move(userName)}},
                            std::move(recoverProcessBeginDelegate));
}

void BixApp::PasswordResetEndMethod1(
    std::string userName, std::int32_t questionID, std::string answer,
    Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate) {
    startTask(PasswordResetEndMethod1Task(std::move(userName), questionID, std::move(answer),
                                          std::move(recoverProcessEndDelegate)));
}

engine::Task BixApp::PasswordResetEndMethod1Task(
    std::string userName, std::int32_t questionID, std::string answer,
    Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate) {
    return BixExchange::Run(kRecoverEnd,
                            {{"us", std::move(userName)},
                             {"tq", "1"},
                             {"qs", std::to_string(questionID)},
                             {"aw", std::move(answer)}},
                            std::move(recoverProcessEndDelegate));
}

void BixApp::PasswordResetEndMethod2(
    std::string userName, std::string answer1, std::string answer2, std::string answer3,
    Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate) {
    startTask(PasswordResetEndMethod2Task(std::move(userName), std::move(answer1), std::move(answer2),
                                          std::move(answer3), std::move(recoverProcessEndDelegate)));
}

engine::Task BixApp::PasswordResetEndMethod2Task(
    std::string userName, std::string answer1, std::string answer2, std::string answer3,
    Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate) {
    return BixExchange::Run(kRecoverEnd,
                            {{"us", std::move(userName)},
                             {"tq", "2"},
                             {"a1", std::move(answer1)},
                             {"a2", std::move(answer2)},
                             {"a3", std::move(answer3)}},
                            std::move(recoverProcessEndDelegate));
}

void BixApp::PasswordReset(
    std::string userID, std::string passwordA, std::string passwordB,
    Delegates::SimpleDelegate<std::optional<PasswordResetData>> passwordResetDelegate) {
    startTask(PasswordResetTask(std::move(userID), std::move(passwordA), std::move(passwordB),
                                std::move(passwordResetDelegate)));
}

engine::Task BixApp::PasswordResetTask(
    std::string userID, std::string passwordA, std::string passwordB,
    Delegates::SimpleDelegate<std::optional<PasswordResetData>> passwordResetDelegate) {
    return BixExchange::Run(
        kPasswordReset,
        {{"pi", std::move(userID)}, {"psa", std::move(passwordA)}, {"psb", std::move(passwordB)}},
        std::move(passwordResetDelegate));
}

}  // namespace Vorsa::Framework::Managers
