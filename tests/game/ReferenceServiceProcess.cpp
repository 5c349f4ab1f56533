// posix_spawn with a pipe for the one line of standard output that carries the port; the query runs
// Python's sqlite3 module, which the service itself needs, so the tests add no dependency.
#include "tests/game/ReferenceServiceProcess.h"

#include <boost/json/parse.hpp>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <charconv>
#include <csignal>
#include <vector>

extern char** environ;

namespace game_testing {
namespace {

// How long the service may take to listen, and a query to answer.
constexpr int kStartLimitMilliseconds = 30000;
constexpr int kQueryLimitMilliseconds = 30000;

const char* const kQueryScript = R"(
import json, sqlite3, sys
connection = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True, timeout=10.0)
print(json.dumps([list(row) for row in connection.execute(sys.argv[2])]))
)";

// Starts a program with its standard output on a pipe (read end returned in output) and its standard
// error on a file; -1 when it could not start.
pid_t Spawn(std::vector<std::string> words, const std::string& errorFile, int& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output = pipeEnds[0];
    return pid;
}

// Reads until end of file or a newline (when firstLineOnly), each wait bounded by limit.
std::string ReadFrom(int fd, int limitMilliseconds, bool firstLineOnly) {
    std::string text;
    char buffer[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, limitMilliseconds) <= 0) {
            break;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (firstLineOnly && text.find('\n') != std::string::npos) {
            break;
        }
    }
    return text;
}

// Runs a program and returns its standard output.
std::string RunAndRead(std::vector<std::string> words, int limitMilliseconds) {
    int output = -1;
    const pid_t pid = Spawn(std::move(words), "/dev/null", output);
    if (pid <= 0) {
        return {};
    }
    std::string text = ReadFrom(output, limitMilliseconds, false);
    close(output);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

}  // namespace

ReferenceServiceProcess::ReferenceServiceProcess(const std::filesystem::path& dataDirectory,
                                                 const std::filesystem::path& logFile) {
    std::signal(SIGPIPE, SIG_IGN);
    int output = -1;
    pid_ = Spawn({"python3", std::string(SUMAS_SOURCE_DIR) + "/tools/reference-service/reference_service.py",
                  "--port", "0", "--data", dataDirectory.string()},
                 logFile.string(), output);
    if (pid_ <= 0) {
        return;
    }
    const std::string line = ReadFrom(output, kStartLimitMilliseconds, true);
    close(output);
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), port_);
    if (error != std::errc() || port_ <= 0) {
        stop();
    }
}

ReferenceServiceProcess::~ReferenceServiceProcess() {
    stop();
}

void ReferenceServiceProcess::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    port_ = 0;
}

boost::json::array ReferenceServiceProcess::Query(const std::filesystem::path& dataDirectory,
                                                  const std::string& sql) {
    const std::string text = RunAndRead(
        {"python3", "-c", kQueryScript, (dataDirectory / "reference-service.sqlite3").string(), sql},
        kQueryLimitMilliseconds);
    boost::system::error_code error;
    boost::json::value rows = boost::json::parse(text, error);
    return !error && rows.is_array() ? rows.as_array() : boost::json::array{};
}

}  // namespace game_testing
