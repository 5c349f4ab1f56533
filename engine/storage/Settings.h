// App settings: named text values read at start. Later sources override earlier ones: defaults given
// by the app, then a settings file (one JSON object of names to values), then environment variables
// (SUMAS_ + the name in capitals, non-alphanumerics as "_"), then command-line "--set name=value".
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
  public:
    // Sets a value unless one is already set (for documented defaults).
    void setDefault(std::string_view name, std::string_view value);
    // Sets a value, replacing any.
    void set(std::string_view name, std::string_view value);
    // Reads a settings file; false (logged, nothing changed) when it cannot be read or is not an object.
    bool loadFile(const std::filesystem::path& path);
    // Applies SUMAS_* environment variables for the names already known.
    void applyEnvironment();
    // Applies "name=value"; false when the text has no "=".
    bool applyAssignment(std::string_view assignment);

    // The value of a setting, or none.
    std::optional<std::string> get(std::string_view name) const;
    // The value of a setting, or fallback.
    std::string getOr(std::string_view name, std::string_view fallback) const;
    // The value as an integer, or fallback when absent or not a number.
    long long getInt(std::string_view name, long long fallback) const;
    // The value as a flag ("1", "true", "yes", "on"), or fallback.
    bool getBool(std::string_view name, bool fallback) const;
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

    // The environment variable that overrides a setting: "app.token" → "SUMAS_APP_TOKEN".
    static std::string environmentName(std::string_view name);
    // The settings of the engine that exists now.
    static Settings& current();

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
