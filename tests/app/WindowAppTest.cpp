// The real sumas binary in a real window, on a private Xvfb display started by the test.
#include "engine/render/Window.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A program started with one of its files (standard error by default) on a pipe that the test
// reads, and its other output thrown away; ended with the test.
class Spawned {
  public:
    Spawned(std::vector<std::string> words, const std::vector<std::string>& moreEnvironment, int piped = 2) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables(moreEnvironment);
        for (char** variable = environ; *variable; ++variable) {
            variables.emplace_back(*variable);
        }
        std::vector<char*> envp;
        envp.reserve(variables.size() + 1);
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], piped);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (piped != 2) {
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        errors_ = fds[0];
    }
    ~Spawned() {
        // Closed first, so that what the program still writes never waits for a reader.
        if (errors_ >= 0) {
            close(errors_);
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads the pipe until a line holds text (true) or it ends (false); all read is kept in read.
    bool readUntil(const std::string& text, std::string& read) {
        std::string line;
        char c = 0;
        while (errors_ >= 0 && ::read(errors_, &c, 1) == 1) {
            read += c;
            if (c != '\n') {
                line += c;
            } else if (line.find(text) != std::string::npos) {
                return true;
            } else {
                line.clear();
            }
        }
        return false;
    }
    // The first line from the pipe, without its end.
    std::string firstLine() {
        std::string read;
        readUntil("", read);
        return read.empty() ? "" : read.substr(0, read.size() - 1);
    }

  private:
    pid_t pid_{-1};
    int errors_{-1};
};

TEST(WindowApp, TheWindowOpensWithTheRendererTheMachineCallsForAndShowsItsFirstFrame) {
    // Xvfb writes the display number it took to -displayfd once it takes connections.
    Spawned xvfb({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, 3);
    ASSERT_TRUE(xvfb.started()) << "Xvfb cannot be started";
    const std::string display = xvfb.firstLine();
    ASSERT_FALSE(display.empty()) << "Xvfb took no display";

    testing_support::TempDirectory dir;
    Spawned sumas({SUMAS_BINARY, "--data-dir", (dir.path() / "data").string(), "--set",
                   "platform.connectionTestUrl=http://127.0.0.1:9/"},
                  {"DISPLAY=:" + display, "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(sumas.started());
    std::string log;
    ASSERT_TRUE(sumas.readUntil("The first frame is on screen", log)) << log;
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    if (!chosen || !*chosen) {
        const bool software =
            engine::render::Window::glOnlyInSoftware("/dev", std::getenv("LIBGL_ALWAYS_SOFTWARE"));
        EXPECT_EQ(log.find("Drawing with the software renderer") != std::string::npos, software) << log;
    }
}

}  // namespace
