// The preferences file is one JSON object: texts as strings, integers as integers, floats as numbers
// with a fraction or exponent.
#include "engine/storage/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/storage/Storage.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace engine {

// Keeps named strings, integers and floats in a map that mirrors one JSON file. The constructor
// loads the file all or nothing: one unusable member leaves the map empty and has the file moved
// aside. The getters read only the map, while each change rewrites the whole file at once. A
// failed write keeps the change in memory and sets a flag, on which writePending tries again.
Preferences::Preferences(const Storage& storage) : path_(storage.persistentDataPath() + "/preferences.json") {
    load();
}

namespace {

// The value of one member of the file, or none when it is not a text or a number of a preference.
std::optional<std::variant<std::string, std::int32_t, float>> preferenceOf(const boost::json::value& value) {
    if (value.is_string()) {
        return std::string(value.get_string());
    }
    // Numbers outside 32 bits are refused, not clamped: 2147483648 is one too large and ends at
    // nullopt, which makes load reject the file.
    if (value.is_int64() && value.get_int64() >= std::numeric_limits<std::int32_t>::min() &&
        value.get_int64() <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(value.get_int64());
    }
    if (value.is_double()) {
        return static_cast<float>(value.get_double());
    }
    return std::nullopt;
}

}  // namespace

void Preferences::load() {
    // No file yet is an ordinary start with no preferences, so nothing is logged or moved.
    if (!Storage::exists(path_)) {
        return;
    }
    const auto text = Storage::readAllText(path_);
    std::string why = "cannot be read";
    if (text) {
        const json::JsonDocument document(*text);
        if (document.status() == json::JsonDocument::Status::Empty) {
            return;
        }
        if (document.status() == json::JsonDocument::Status::NotJson) {
            why = document.error();
        } else if (!document.root().is_object()) {
            why = "not a JSON object";
        } else if (document.hasRepeatedMembers()) {
            why = "a preference is named twice";
        } else {
            // Filled apart from values_, so a bad member found late leaves nothing half loaded.
            // Repeated names were ruled out above, so emplace drops no member and the sizes can be
            // compared below.
            std::map<std::string, Value, std::less<>> read;
            for (const auto& [key, value] : document.root().get_object()) {
                auto preference = preferenceOf(value);
                if (!preference) {
                    why = "the preference '" + std::string(key) + "' is not a text or a number";
                    read.clear();
                    break;
                }
                read.emplace(std::string(key), std::move(*preference));
            }
            // A bad member cleared read while the object has at least one member, so the sizes
            // differ and the error path follows. An empty object gives 0 == 0 and loads as no
            // preferences.
            if (read.size() == document.root().get_object().size()) {
                values_ = std::move(read);
                return;
            }
        }
    }
    Log::error("The preferences in '" + path_ + "' cannot be read (" + why + "); they start empty");
    // Moved out of the way because the next save writes to the same path.
    Storage::moveAside(path_, why);
}

void Preferences::save() {
    boost::json::object object;
    for (const auto& [key, value] : values_) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            object[key] = *text;
        } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            object[key] = *integer;
        } else {
            const float number = std::get<float>(value);
            // JSON has no infinity or NaN, so those are stored as 0.0. Written as a double, 2.0
            // keeps its exponent or fraction and loads as a float again; a plain 2 would load as
            // an integer, and getFloat would then give its fallback.
            object[key] = std::isfinite(number) ? static_cast<double>(number) : 0.0;
        }
    }
    // Each save writes the whole map, so one success also covers changes whose earlier writes
    // failed, and clears the flag.
    unwritten_ = !Storage::writeAllText(path_, boost::json::serialize(object));
}

void Preferences::writePending() {
    if (unwritten_) {
        save();
    }
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    // A value of another type counts as absent: after setInt on a key, getString on it returns the
    // fallback. The other getters do the same.
    const auto* text = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : std::string(fallback);
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t fallback) const {
    auto found = values_.find(key);
    const auto* integer = found == values_.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
    return integer ? *integer : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto found = values_.find(key);
    const auto* number = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return number ? *number : fallback;
}

void Preferences::set(std::string_view key, Value value) {
    // Replaces a value already there even when its type differs, so the last setter decides which
    // getter finds it.
    values_.insert_or_assign(std::string(key), std::move(value));
    save();
}

void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}
void Preferences::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Preferences::setFloat(std::string_view key, float value) {
    set(key, value);
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto found = values_.find(key);
    // An unknown key changes nothing, so the file is not rewritten.
    if (found != values_.end()) {
        values_.erase(found);
        save();
    }
}

void Preferences::deleteAll() {
    values_.clear();
    save();
}

Preferences& Preferences::current() {
    return Engine::current().preferences();
}

}  // namespace engine
