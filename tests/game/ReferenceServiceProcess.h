// The local reference web service as a real process for end-to-end tests: started on a free loopback
// port with a database of the test's own, stopped (and waited for) by stop() or the destructor. The
// database is the SQLite file in a folder, or a database on a throw-away PostgreSQL server started for
// the test; either is read back through the service's own store.
#pragma once

#include <boost/json/array.hpp>

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <vector>

namespace game_testing {

// Where a service keeps its data, for as long as this object lives.
class ReferenceServiceDatabase {
  public:
    enum class Kind { Sqlite, Postgresql };

    // SQLite: the file in folder. PostgreSQL: a server with its own temporary folder, started now,
    // and its log in folder; available() tells whether it could be started and unavailableReason()
    // why not.
    ReferenceServiceDatabase(Kind kind, const std::filesystem::path& folder);
    ~ReferenceServiceDatabase();
    ReferenceServiceDatabase(const ReferenceServiceDatabase&) = delete;
    ReferenceServiceDatabase& operator=(const ReferenceServiceDatabase&) = delete;

    bool available() const { return unavailableReason_.empty(); }
    const std::string& unavailableReason() const { return unavailableReason_; }
    // The Python that runs the service and its tools for this store: PostgreSQL needs psycopg2,
    // which Debian's own interpreter sees and another first on PATH may not.
    const std::string& python() const { return python_; }
    // The service's command-line words that name this database.
    std::vector<std::string> serviceArguments() const;
    // The rows of a read-only SQL query, each row an array of values; none when it fails.
    boost::json::array query(const std::string& sql) const;

  private:
    std::filesystem::path folder_;
    std::string url_;
    std::string python_;
    std::string unavailableReason_;
    pid_t serverPid_{-1};
    int serverInput_{-1};
};

class ReferenceServiceProcess {
  public:
    // Starts the service on database with its log in logFile; running() tells whether it listens.
    ReferenceServiceProcess(const ReferenceServiceDatabase& database, const std::filesystem::path& logFile);
    // The same on the SQLite file in dataDirectory.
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

  private:
    void start(const ReferenceServiceDatabase& database, const std::filesystem::path& logFile);

    pid_t pid_{-1};
    int port_{0};
};

}  // namespace game_testing
