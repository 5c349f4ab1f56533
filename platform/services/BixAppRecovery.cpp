// The password recovery requests of the platform manager: begin, end by one of two methods, and the
// reset of the password. Each posts its form through BixComunications and hands the reply read with
// VorsaSerialization (or none) to its callback; none of them changes the client's state.
#include "platform/core/BixApp.h"

#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixComunications.h"

namespace Vorsa::Framework::Managers {
namespace {

// Posts the fields and hands the reply's record to the callback: none for an empty text (a failed
// or abandoned request) and for a text that is not the record's JSON. Only the text is judged.
template <class Record>
engine::Task RecoveryExchange(std::string path, BixComunications::PostFields fields,
                              Delegates::SimpleDelegate<std::optional<Record>> callback) {
    std::shared_ptr<engine::WebRequest> request = BixComunications::POST(path, std::move(fields));
    // NOLINTNEXTLINE(bugprone-use-after-move) clang-tidy takes the suspension for a use of every parameter.
    co_await engine::waitFor(request);
    std::optional<Record> reply = Utils::VorsaSerialization::FromJson<Record>(request->text()).record();
    if (callback) {
        callback(std::move(reply));
    }
}

}  // namespace

void BixApp::PasswordResetStart(
    std::string userName,
    Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> recoverProcessBeginDelegate) {
    startTask(PasswordResetStartTask(std::move(userName), std::move(recoverProcessBeginDelegate)));
}

engine::Task BixApp::PasswordResetStartTask(
    std::string userName,
    Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> recoverProcessBeginDelegate) {
    return RecoveryExchange<RecoverProcessBeginData>("/user/recover/begin", {{"us", std::move(userName)}},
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
    return RecoveryExchange<RecoverProcessEndData>("/user/recover/end",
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
    return RecoveryExchange<RecoverProcessEndData>("/user/recover/end",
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
    return RecoveryExchange<PasswordResetData>(
        "/user/reset",
        {{"pi", std::move(userID)}, {"psa", std::move(passwordA)}, {"psb", std::move(passwordB)}},
        std::move(passwordResetDelegate));
}

}  // namespace Vorsa::Framework::Managers
