// The engine's JSON values: null, bool, number, string, list and hash table. JsonValue and
// JsonTable hold each other, so both live here. Numbers keep whether they are integers, floats or
// doubles, so that Json::Encode writes each as a person would ("3", "60.016666", "0.1").
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::json {

class JsonValue;

// A JSON array.
using JsonList = std::vector<JsonValue>;

// A hash table of string keys to values that keeps the order in which keys were first set; that is
// the order Json::Encode writes. Lookups compare keys one by one, which beats hashing for the few
// members a record has.
class JsonTable {
  public:
    // A key and its value (first, second). Defined after JsonValue: a table is part of a value, so
    // the value's type is not complete here, and no standard pair of it may be formed yet.
    struct Entry;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The members that copy, move or destroy entries are defined where an entry is complete.
    JsonTable();
    ~JsonTable();
    JsonTable(const JsonTable&);
    JsonTable(JsonTable&&) noexcept;
    JsonTable& operator=(const JsonTable&);
    JsonTable& operator=(JsonTable&&) noexcept;
    // Sets each entry in turn; a repeated key keeps its first place and its last value.
    JsonTable(std::initializer_list<Entry> entries);

    // Sets the value of key: a new key goes last, a known key keeps its place.
    void set(std::string key, JsonValue value);
    // The value of key, or null when the table has no such key.
    const JsonValue* find(std::string_view key) const;
    // The value of key, or null when the table has no such key.
    JsonValue* find(std::string_view key);
    // Number of keys.
    std::size_t size() const;
    // True when the table has no key.
    bool empty() const { return entries_.empty(); }
    // Entries in insertion order.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Adds an entry whose key the caller knows to be new (the decoder, whose parser removed repeats).
    void appendUnique(std::string key, JsonValue value);

    friend bool operator==(const JsonTable&, const JsonTable&);

  private:
    std::vector<Entry> entries_;
};

class JsonValue {
  public:
    enum class Kind { Null, Bool, Integer, Float, Double, String, List, Table };

    // Null.
    JsonValue() = default;
    // Null.
    JsonValue(std::nullptr_t) {}
    // A bool.
    JsonValue(bool value) : value_(value) {}
    // An integer, kept as an integer: it is written without a fraction.
    template <std::integral I>
    requires(!std::same_as<I, bool> &&
             std::numeric_limits<I>::max() <= std::numeric_limits<std::int64_t>::max()) JsonValue(I value)
        : value_(static_cast<std::int64_t>(value)) {}
    // A float, written in the shortest text that reads back to the same float.
    JsonValue(float value) : value_(value) {}
    // A double, written in the shortest text that reads back to the same double.
    JsonValue(double value) : value_(value) {}
    // A string.
    JsonValue(const char* text) : value_(std::string(text)) {}
    // A string.
    JsonValue(std::string_view text) : value_(std::string(text)) {}
    // A string.
    JsonValue(std::string text) : value_(std::move(text)) {}
    // A list.
    JsonValue(JsonList list) : value_(std::move(list)) {}
    // A hash table.
    JsonValue(JsonTable table) : value_(std::move(table)) {}

    // Which kind of value this is.
    Kind kind() const { return static_cast<Kind>(value_.index()); }
    // True for null.
    bool isNull() const { return kind() == Kind::Null; }
    // The bool, or none for other kinds.
    std::optional<bool> asBool() const;
    // Any number as a double (integers, floats and doubles), or none for other kinds.
    std::optional<double> asNumber() const;
    // The string, or null for other kinds.
    const std::string* asString() const { return std::get_if<std::string>(&value_); }
    // The list, or null for other kinds.
    const JsonList* asList() const { return std::get_if<JsonList>(&value_); }
    JsonList* asList() { return std::get_if<JsonList>(&value_); }
    // The hash table, or null for other kinds.
    const JsonTable* asTable() const { return std::get_if<JsonTable>(&value_); }
    JsonTable* asTable() { return std::get_if<JsonTable>(&value_); }

    // Calls visitor with the stored alternative: std::nullptr_t, bool, std::int64_t, float, double,
    // std::string, JsonList or JsonTable.
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), value_);
    }

    // Same kind and same contents; tables compare in order.
    friend bool operator==(const JsonValue&, const JsonValue&) = default;

  private:
    // The order of the alternatives follows Kind.
    std::variant<std::nullptr_t, bool, std::int64_t, float, double, std::string, JsonList, JsonTable> value_;
};

struct JsonTable::Entry {
    std::string first;
    JsonValue second;

    Entry(std::string key, JsonValue value) : first(std::move(key)), second(std::move(value)) {}
    friend bool operator==(const Entry&, const Entry&) = default;
};

inline std::size_t JsonTable::size() const {
    return entries_.size();
}

}  // namespace engine::json
