// The engine's development log: levelled lines written to standard error through spdlog.
// Listeners see every line too, so tests can read what was logged and overlays can mirror it.
// Work done off the main thread collects its lines instead (Log::Collector) and hands them back
// with its results, so that lines are written, and listeners run, on the main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line as it was logged.
struct LogLine {
    LogLevel level{LogLevel::Info};
    std::string text;
};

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
    // Writes lines collected earlier, in order.
    static void write(const std::vector<LogLine>& lines);

    // While a collector lives on a thread, the lines logged on that thread are kept in it instead of
    // written (collectors nest: the newest keeps them). A worker thread collects the lines of each
    // job and the main thread writes them when it takes the job's result.
    class Collector {
      public:
        Collector();
        ~Collector();
        Collector(const Collector&) = delete;
        Collector& operator=(const Collector&) = delete;
        // The lines kept so far; the collector starts empty again.
        std::vector<LogLine> take();

      private:
        friend class Log;
        std::vector<LogLine> lines_;
        Collector* previous_{nullptr};
    };

    // Adds a listener that sees every later line; returns an id for removeListener.
    static int addListener(Listener listener);
    // Removes a listener added earlier; unknown ids are ignored.
    static void removeListener(int id);
    // Stops or restarts writing to standard error (listeners still see every line).
    static void setConsoleEnabled(bool enabled);
};

}  // namespace engine
