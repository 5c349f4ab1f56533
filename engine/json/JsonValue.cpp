// Hash-table operations and number access of the engine's JSON values.
#include "engine/json/JsonValue.h"

#include <algorithm>

namespace engine::json {

JsonTable::JsonTable() = default;
JsonTable::~JsonTable() = default;
JsonTable::JsonTable(const JsonTable&) = default;
JsonTable::JsonTable(JsonTable&&) noexcept = default;
JsonTable& JsonTable::operator=(const JsonTable&) = default;
JsonTable& JsonTable::operator=(JsonTable&&) noexcept = default;

JsonTable::JsonTable(std::initializer_list<Entry> entries) {
    // Initializer list elements are const, so keys and values are copied here; {a:1, b:2, a:3}
    // ends as a:3, b:2.
    for (const Entry& entry : entries) {
        set(entry.first, entry.second);
    }
}

void JsonTable::set(std::string key, JsonValue value) {
    // The lookup must come before key is moved from below.
    if (JsonValue* known = find(key)) {
        *known = std::move(value);
        return;
    }
    // Growth may reallocate the entries, so pointers obtained from find must not be kept across an
    // insertion.
    entries_.emplace_back(std::move(key), std::move(value));
}

const JsonValue* JsonTable::find(std::string_view key) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const Entry& entry) { return entry.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
}

JsonValue* JsonTable::find(std::string_view key) {
    // as_const picks the const overload; without it this function would call itself without end.
    return const_cast<JsonValue*>(std::as_const(*this).find(key));
}

void JsonTable::appendUnique(std::string key, JsonValue value) {
    // No lookup is made, so a repeated key would leave a second entry that find never reaches but
    // size and iteration still count.
    entries_.emplace_back(std::move(key), std::move(value));
}

bool operator==(const JsonTable& a, const JsonTable& b) {
    return a.entries_ == b.entries_;
}

std::optional<bool> JsonValue::asBool() const {
    if (const bool* value = std::get_if<bool>(&value_)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<double> JsonValue::asNumber() const {
    switch (kind()) {
        case Kind::Integer:
            // Beyond 2^53 this rounds: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(std::get<std::int64_t>(value_));
        case Kind::Float:
            // Widening is exact, so 0.1f gives about 0.100000001, not 0.1.
            return static_cast<double>(std::get<float>(value_));
        case Kind::Double:
            return std::get<double>(value_);
        default:
            return std::nullopt;
    }
}

}  // namespace engine::json
