// Stored preferences: small named values (text, integer, float) kept in "preferences.json" in the
// data directory and rewritten, atomically, on every change; a write that fails is tried again at the
// next change and at quit. The file is read by the tolerant JSON reader (a stray byte that is not
// UTF-8 stays in its text); a file that cannot be read, or holds something other than named texts and
// numbers, is moved aside to "preferences.json.unreadable" ("-2", "-3", ... beside earlier copies,
// never written over while it cannot be moved) and the preferences start empty.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Storage;

class Preferences {
  public:
    explicit Preferences(const Storage& storage);

    // The text stored under key, or fallback when there is none or it is not a text.
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the preferences again when their last write failed; the engine calls it at quit.
    void writePending();

    // The preferences of the engine that exists now.
    static Preferences& current();

  private:
    using Value = std::variant<std::string, std::int32_t, float>;

    void load();
    void save();
    void set(std::string_view key, Value value);

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool unwritten_{false};  // the file lags behind memory: its last write failed
};

}  // namespace engine
