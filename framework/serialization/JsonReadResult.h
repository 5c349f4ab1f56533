// What reading a record from JSON text gave: a record, none (the text was empty or null), or an
// error because the text is not JSON or holds no object. VorsaSerialization::FromJson returns it.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Vorsa::Framework::Utils {

template <class T>
class JsonReadResult {
  public:
    // A record was read.
    static JsonReadResult makeRecord(T record) {
        JsonReadResult result;
        result.record_ = std::move(record);
        return result;
    }
    // The text held no record: it was empty, white space or null.
    static JsonReadResult makeNone() { return JsonReadResult(); }
    // The text cannot be read; message says why (never empty).
    static JsonReadResult makeError(std::string message) {
        JsonReadResult result;
        result.error_ = message.empty() ? std::string("unreadable text") : std::move(message);
        return result;
    }

    // The record read, or none both for an empty text and for an error.
    const std::optional<T>& record() const& { return record_; }
    std::optional<T>& record() & { return record_; }
    std::optional<T> record() && { return std::move(record_); }
    // True when the text held no record and was not an error.
    bool isNone() const { return !record_ && error_.empty(); }
    // True when the text is not JSON or holds no JSON object.
    bool isError() const { return !error_.empty(); }
    // Why the text cannot be read, ready for a log line; empty unless isError().
    const std::string& error() const { return error_; }

  private:
    JsonReadResult() = default;

    std::optional<T> record_;
    std::string error_;
};

}  // namespace Vorsa::Framework::Utils
