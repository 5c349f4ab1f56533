// Settings files are parsed with Boost.JSON; values that are not texts are kept as their JSON text.
#include "engine/storage/Settings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <boost/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace engine {

// Holds settings as plain texts by name and converts them only when asked. Precedence comes purely
// from the order of calls: set, loadFile, applyEnvironment and applyAssignment overwrite what is
// there, while setDefault fills gaps. The environment step walks the names already in the map, so
// it has to follow the defaults and the file.
void Settings::setDefault(std::string_view name, std::string_view value) {
    if (values_.find(name) == values_.end()) {
        values_.emplace(std::string(name), std::string(value));
    }
}

void Settings::set(std::string_view name, std::string_view value) {
    values_.insert_or_assign(std::string(name), std::string(value));
}

bool Settings::loadFile(const std::filesystem::path& path) {
    const auto text = Storage::readAllText(path);
    boost::system::error_code error;
    // Unreadable text becomes a JSON null, which fails the object test below, so one message
    // covers every kind of failure.
    const boost::json::value parsed = text ? boost::json::parse(*text, error) : boost::json::value();
    if (!text || error || !parsed.is_object()) {
        Log::error("The settings file '" + path.string() + "' cannot be read: it must be one JSON object");
        return false;
    }
    // Names in the file replace earlier values and others stay. A number 5 is kept as "5" and true
    // as "true", which getInt and getBool can read back.
    for (const auto& [name, value] : parsed.as_object()) {
        set(name, value.is_string() ? std::string(value.as_string()) : boost::json::serialize(value));
    }
    return true;
}

void Settings::applyEnvironment() {
    for (auto& [name, value] : values_) {
        // A variable that is set but empty still overrides, giving the setting an empty text.
        if (const char* override = std::getenv(environmentName(name).c_str())) {
            value = override;
        }
    }
}

bool Settings::applyAssignment(std::string_view assignment) {
    const auto equals = assignment.find('=');
    // Splits at the first "=": "a=b=c" sets a to "b=c" and "a=" sets it to an empty text. "=b" has
    // no name and is refused.
    if (equals == std::string_view::npos || equals == 0) {
        return false;
    }
    set(assignment.substr(0, equals), assignment.substr(equals + 1));
    return true;
}

std::optional<std::string> Settings::get(std::string_view name) const {
    auto found = values_.find(name);
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string Settings::getOr(std::string_view name, std::string_view fallback) const {
    auto found = values_.find(name);
    return found == values_.end() ? std::string(fallback) : found->second;
}

long long Settings::getInt(std::string_view name, long long fallback) const {
    auto found = values_.find(name);
    if (found == values_.end()) {
        return fallback;
    }
    long long value = 0;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "-5" gives -5, but "12px", "+5", " 5", an empty
    // text or an overflow gives the fallback.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool Settings::getBool(std::string_view name, bool fallback) const {
    auto found = values_.find(name);
    if (found == values_.end()) {
        return fallback;
    }
    std::string lowered;
    for (char c : found->second) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which non-ASCII bytes can be.
        lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (lowered == "1" || lowered == "true" || lowered == "yes" || lowered == "on") {
        return true;
    }
    if (lowered == "0" || lowered == "false" || lowered == "no" || lowered == "off") {
        return false;
    }
    // A text that is neither a yes nor a no word counts as not set.
    return fallback;
}

std::string Settings::environmentName(std::string_view name) {
    std::string out = "SUMAS_";
    for (char c : name) {
        // Different names can share a variable: "app.token" and "app_token" both give
        // SUMAS_APP_TOKEN.
        out.push_back(std::isalnum(static_cast<unsigned char>(c))
                          ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                          : '_');
    }
    return out;
}

Settings& Settings::current() {
    return Engine::current().settings();
}

}  // namespace engine
