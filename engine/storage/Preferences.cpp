// The preferences file is one JSON object: texts as strings, integers as integers, floats as numbers
// with a fraction or exponent.
#include "engine/storage/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

Preferences::Preferences(const Storage& storage) : path_(storage.persistentDataPath() + "/preferences.json") {
    load();
}

void Preferences::load() {
    if (!Storage::exists(path_)) {
        return;
    }
    const auto text = Storage::readAllText(path_);
    boost::system::error_code error;
    const boost::json::value parsed = text ? boost::json::parse(*text, error) : boost::json::value();
    if (!text || error || !parsed.is_object()) {
        Log::error("The preferences in '" + path_ + "' cannot be read; they start empty");
        Storage::rename(path_, path_ + ".unreadable");
        return;
    }
    for (const auto& [key, value] : parsed.as_object()) {
        if (value.is_string()) {
            values_.emplace(std::string(key), std::string(value.as_string()));
        } else if (value.is_int64() && value.as_int64() >= std::numeric_limits<std::int32_t>::min() &&
                   value.as_int64() <= std::numeric_limits<std::int32_t>::max()) {
            values_.emplace(std::string(key), static_cast<std::int32_t>(value.as_int64()));
        } else if (value.is_double()) {
            values_.emplace(std::string(key), static_cast<float>(value.as_double()));
        }
    }
}

void Preferences::save() const {
    boost::json::object object;
    for (const auto& [key, value] : values_) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            object[key] = *text;
        } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            object[key] = *integer;
        } else {
            const float number = std::get<float>(value);
            object[key] = std::isfinite(number) ? static_cast<double>(number) : 0.0;
        }
    }
    Storage::writeAllText(path_, boost::json::serialize(object));
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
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
