// Log lines go to spdlog's standard-error sink and to the registered listeners, in that order.
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Routes each log line to one of two places: the calling thread's innermost collector, or the
// console followed by the listeners. The single-line write makes that choice, and the level
// shortcuts and the batch write all go through it. The logger, console switch and listener list
// are shared by the whole process without a lock, while the collector pointer is per thread.
struct LogState {
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("engine");
    bool consoleEnabled = true;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
};

// Built on first use, and only once: spdlog throws if the name "engine" is registered twice.
LogState& state() {
    static LogState s;
    return s;
}

// The collector of this thread's lines, or nullptr while they are written.
thread_local Log::Collector* collecting = nullptr;

}  // namespace

void Log::info(std::string_view message) {
    write(LogLevel::Info, message);
}
void Log::warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void Log::error(std::string_view message) {
    write(LogLevel::Error, message);
}

void Log::write(LogLevel level, std::string_view message) {
    if (collecting) {
        collecting->lines_.push_back(LogLine{level, std::string(message)});
        return;
    }
    LogState& s = state();
    if (s.consoleEnabled) {
        const auto spdLevel = level == LogLevel::Info      ? spdlog::level::info
                              : level == LogLevel::Warning ? spdlog::level::warn
                                                           : spdlog::level::err;
        // The message is passed as an argument, so braces in it are not parsed as a format.
        s.console->log(spdLevel, "{}", message);
    }
    // A listener may remove itself while it runs, so iterate over a copy.
    const auto listeners = s.listeners;
    // A listener removed during this loop still gets the current line; one added first sees the
    // next.
    for (const auto& [id, listener] : listeners) {
        listener(level, message);
    }
}

void Log::write(const std::vector<LogLine>& lines) {
    for (const LogLine& line : lines) {
        write(line.level, line.text);
    }
}

Log::Collector::Collector() : previous_(collecting) {
    collecting = this;
}

// Nested collectors must end in reverse order of creation, on their own thread.
Log::Collector::~Collector() {
    collecting = previous_;
}

std::vector<LogLine> Log::Collector::take() {
    return std::exchange(lines_, {});
}

int Log::addListener(Listener listener) {
    LogState& s = state();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids are not reused, so a stale one cannot remove a later listener.
    return s.nextId++;
}

void Log::removeListener(int id) {
    std::erase_if(state().listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::setConsoleEnabled(bool enabled) {
    state().consoleEnabled = enabled;
}

}  // namespace engine
