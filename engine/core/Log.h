// The engine's development log: levelled lines written to standard error through spdlog.
// Listeners see every line too, so tests can read what was logged and overlays can mirror it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    // Writes an information line.
    static void info(std::string_view message);
    // Writes a warning line.
    static void warning(std::string_view message);
    // Writes an error line.
    static void error(std::string_view message);
    // Writes a line at the given level.
    static void write(LogLevel level, std::string_view message);

    // Adds a listener that sees every later line; returns an id for removeListener.
    static int addListener(Listener listener);
    // Removes a listener added earlier; unknown ids are ignored.
    static void removeListener(int id);
    // Stops or restarts writing to standard error (listeners still see every line).
    static void setConsoleEnabled(bool enabled);
};

}  // namespace engine
