/*
 * Copies log lines into lines_ through a listener that lives as long as the object. The listener
 * holds this, so the destructor has to remove it; it then turns the console on, whatever the
 * setting was before.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::Log::setConsoleEnabled(false);
    id_ = engine::Log::addListener([this](engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    engine::Log::removeListener(id_);
    engine::Log::setConsoleEnabled(true);
}

int LogCapture::count(engine::LogLevel level, const std::string& text) const {
    int n = 0;
    for (const Line& line : lines_) {
        // The match is case-sensitive, and an empty text matches each line.
        if (line.level == level && line.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

bool LogCapture::contains(const std::string& text) const {
    for (const Line& line : lines_) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
