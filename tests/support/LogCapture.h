// Collects the log lines written while it exists, and keeps them off the console.
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The number of lines at a level that contain the text.
    int count(engine::LogLevel level, const std::string& text) const;
    // True when some line contains the text.
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    int id_{0};
};

}  // namespace testing_support
