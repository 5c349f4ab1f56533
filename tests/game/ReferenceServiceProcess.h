// The local reference web service as a real process for end-to-end tests: started on a free loopback
// port with a database folder of the test's own, stopped (and waited for) by stop() or the
// destructor, and read back through its SQLite database.
#pragma once

#include <boost/json/array.hpp>

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace game_testing {

class ReferenceServiceProcess {
  public:
    // Starts the service with its database in dataDirectory and its log in logFile; running() tells
    // whether it listens.
    ReferenceServiceProcess(const std::filesystem::path& dataDirectory, const std::filesystem::path& logFile);
    ~ReferenceServiceProcess();
    ReferenceServiceProcess(const ReferenceServiceProcess&) = delete;
    ReferenceServiceProcess& operator=(const ReferenceServiceProcess&) = delete;

    // True while the service listens.
    bool running() const { return pid_ > 0 && port_ > 0; }
    // The loopback port it listens on (0 before it listened).
    int port() const { return port_; }
    // "http://127.0.0.1:PORT".
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Stops the service and waits for it to end.
    void stop();

    // The rows of a read-only SQL query on a service database folder, each row an array of values.
    static boost::json::array Query(const std::filesystem::path& dataDirectory, const std::string& sql);

  private:
    pid_t pid_{-1};
    int port_{0};
};

}  // namespace game_testing
