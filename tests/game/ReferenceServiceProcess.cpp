// posix_spawn with a pipe for the one line of standard output that carries the port (or the
// PostgreSQL address); the throw-away PostgreSQL server and the queries are the service's own test
// tools (tests/temporary_postgres.py, tests/query_store.py), so both stores are read the same way.
// The server lives until the pipe on its standard input closes, which happens when this process
// closes its end or ends, so no server outlives a test that crashed.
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

// How long the service may take to listen, a query to answer, and PostgreSQL to start.
constexpr int kStartLimitMilliseconds = 30000;
constexpr int kQueryLimitMilliseconds = 30000;
constexpr int kPostgresStartLimitMilliseconds = 120000;

std::string ServiceFolder() {
    return std::string(SUMAS_SOURCE_DIR) + "/tools/reference-service";
}

// Starts a program with its standard output on a pipe (read end returned in output) and its standard
// error on a file; its standard input is /dev/null, or a pipe whose write end is returned in input.
// The pipes' own ends are closed on exec, so no other child keeps them open. -1 when it could not
// start.
pid_t Spawn(std::vector<std::string> words, const std::string& errorFile, int& output, int* input = nullptr) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return -1;
    }
    int inputEnds[2] = {-1, -1};
    if (input && pipe2(inputEnds, O_CLOEXEC) != 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (input) {
        posix_spawn_file_actions_adddup2(&actions, inputEnds[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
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
    if (input) {
        close(inputEnds[0]);
        *input = inputEnds[1];
    }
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

ReferenceServiceDatabase::ReferenceServiceDatabase(Kind kind, const std::filesystem::path& folder)
    : folder_(folder), python_("python3") {
    if (kind == Kind::Sqlite) {
        return;
    }
    std::signal(SIGPIPE, SIG_IGN);
    if (access("/usr/bin/python3", X_OK) == 0) {
        python_ = "/usr/bin/python3";
    }
    std::filesystem::create_directories(folder_);
    int output = -1;
    serverPid_ = Spawn({python_, "-B", ServiceFolder() + "/tests/temporary_postgres.py"},
                       (folder_ / "postgres.log").string(), output, &serverInput_);
    if (serverPid_ <= 0) {
        unavailableReason_ = "the temporary PostgreSQL server's script could not be started";
        return;
    }
    std::string line = ReadFrom(output, kPostgresStartLimitMilliseconds, true);
    close(output);
    line = line.substr(0, line.find('\n'));
    if (line.starts_with("postgresql://")) {
        url_ = line;
        return;
    }
    unavailableReason_ = line.empty() ? "the temporary PostgreSQL server did not start (see " +
                                            (folder_ / "postgres.log").string() + ")"
                                      : line;
}

ReferenceServiceDatabase::~ReferenceServiceDatabase() {
    if (serverInput_ >= 0) {
        close(serverInput_);  // the server stops and removes its folder on end of input
    }
    if (serverPid_ > 0) {
        int status = 0;
        waitpid(serverPid_, &status, 0);
    }
}

std::vector<std::string> ReferenceServiceDatabase::serviceArguments() const {
    if (url_.empty()) {
        return {"--data", folder_.string()};
    }
    return {"--database", url_};
}

boost::json::array ReferenceServiceDatabase::query(const std::string& sql) const {
    std::vector<std::string> words{python_, "-B", ServiceFolder() + "/tests/query_store.py"};
    for (std::string& word : serviceArguments()) {
        words.push_back(std::move(word));
    }
    words.push_back(sql);
    const std::string text = RunAndRead(std::move(words), kQueryLimitMilliseconds);
    boost::system::error_code error;
    boost::json::value rows = boost::json::parse(text, error);
    return !error && rows.is_array() ? rows.as_array() : boost::json::array{};
}

ReferenceServiceProcess::ReferenceServiceProcess(const ReferenceServiceDatabase& database,
                                                 const std::filesystem::path& logFile) {
    start(database, logFile);
}

ReferenceServiceProcess::ReferenceServiceProcess(const std::filesystem::path& dataDirectory,
                                                 const std::filesystem::path& logFile) {
    start(ReferenceServiceDatabase(ReferenceServiceDatabase::Kind::Sqlite, dataDirectory), logFile);
}

void ReferenceServiceProcess::start(const ReferenceServiceDatabase& database,
                                    const std::filesystem::path& logFile) {
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> words{database.python(), "-B", ServiceFolder() + "/reference_service.py",
                                   "--port", "0"};
    for (std::string& word : database.serviceArguments()) {
        words.push_back(std::move(word));
    }
    int output = -1;
    pid_ = Spawn(std::move(words), logFile.string(), output);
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

}  // namespace game_testing
