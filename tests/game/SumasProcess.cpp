// Two pipes and posix_spawn; answers are read with a generous limit so that a hung app fails the
// test instead of stopping the test run.
#include "tests/game/SumasProcess.h"

#include <boost/json/parse.hpp>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

extern char** environ;

namespace game_testing {
namespace {

// How long one answer may take before the app counts as hung.
constexpr int kAnswerLimitMilliseconds = 120000;

}  // namespace

SumasProcess::SumasProcess(const std::string& binary, const std::vector<std::string>& arguments) {
    // An app that has ended (or refused its options) must fail a command, not stop the test run.
    std::signal(SIGPIPE, SIG_IGN);
    int toApp[2];
    int fromApp[2];
    if (pipe(toApp) != 0 || pipe(fromApp) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toApp[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromApp[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toApp[1]);
    posix_spawn_file_actions_addclose(&actions, fromApp[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> words{binary, "--headless", "--automation"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(toApp[0]);
    close(fromApp[1]);
    input_ = fdopen(toApp[1], "w");
    output_ = fdopen(fromApp[0], "r");
}

SumasProcess::~SumasProcess() {
    if (input_) {
        std::fputs("quit\n", input_);
        std::fclose(input_);
    }
    wait();
    if (output_) {
        std::fclose(output_);
    }
}

boost::json::object SumasProcess::send(const std::string& command) {
    boost::json::object failed{{"ok", false}, {"error", "no answer to " + command}};
    if (!running() || !input_ || !output_) {
        return failed;
    }
    std::fputs((command + "\n").c_str(), input_);
    std::fflush(input_);
    pollfd ready{fileno(output_), POLLIN, 0};
    if (poll(&ready, 1, kAnswerLimitMilliseconds) <= 0) {
        return failed;
    }
    std::string line;
    for (int c = std::fgetc(output_); c != EOF && c != '\n'; c = std::fgetc(output_)) {
        line += static_cast<char>(c);
    }
    boost::system::error_code error;
    boost::json::value answer = boost::json::parse(line, error);
    return !error && answer.is_object() ? answer.as_object() : failed;
}

int SumasProcess::wait() {
    if (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pid_ = -1;
    }
    return status_;
}

}  // namespace game_testing
