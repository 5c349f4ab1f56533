// The real sumas binary in automation mode, driven one command at a time: each command is written
// to its standard input and its one-line JSON answer read back, so a test can decide the next
// command from what the last answer showed, as a player decides from what the screen shows.
#pragma once

#include <boost/json/object.hpp>

#include <sys/types.h>
#include <cstdio>
#include <string>
#include <vector>

namespace game_testing {

class SumasProcess {
  public:
    // Starts the binary with --headless --automation and the given extra arguments.
    SumasProcess(const std::string& binary, const std::vector<std::string>& arguments);
    // Quits the app and waits for it to end.
    ~SumasProcess();
    SumasProcess(const SumasProcess&) = delete;
    SumasProcess& operator=(const SumasProcess&) = delete;

    // True when the process started.
    bool running() const { return pid_ > 0; }
    // Sends one command and returns its answer; {"ok":false} when the app gave none.
    boost::json::object send(const std::string& command);
    // The exit status once the app has ended (after the destructor's quit), or -1.
    int wait();

  private:
    pid_t pid_{-1};
    FILE* input_{nullptr};   // the app's standard input
    FILE* output_{nullptr};  // the app's standard output
    int status_{-1};
};

}  // namespace game_testing
