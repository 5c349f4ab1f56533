// Encoding walks a JsonValue with JsonWriter; decoding turns the Boost.JSON tree of a JsonDocument
// into JsonValues. The document limits nesting, so the recursion here stays shallow.
#include "engine/json/Json.h"

#include <boost/json/value.hpp>

#include <exception>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"

namespace engine::json {
namespace {

// Converts between JSON text and JsonValue trees in both directions. For encoding, write and
// ValueWriter call each other once per nesting level, all appending through one shared JsonWriter.
// For decoding, the text is parsed into a document first, its status is checked, and only then
// does toJsonValue copy the tree, children before the container that holds them. Nothing is kept
// between calls.
void write(JsonWriter& writer, const JsonValue& value);

// Visitor with one overload per kind of value, so float and double reach different writer calls.
// It holds the writer by reference because nested lists and tables must continue the same output.
struct ValueWriter {
    JsonWriter& writer;

    void operator()(std::nullptr_t) const { writer.writeNull(); }
    void operator()(bool value) const { writer.writeBool(value); }
    void operator()(std::int64_t value) const { writer.writeInteger(value); }
    void operator()(float value) const { writer.writeFloat(value); }
    void operator()(double value) const { writer.writeDouble(value); }
    void operator()(const std::string& value) const { writer.writeString(value); }
    void operator()(const JsonList& list) const {
        writer.beginArray();
        for (const JsonValue& element : list) {
            write(writer, element);
        }
        writer.endArray();
    }
    void operator()(const JsonTable& table) const {
        writer.beginObject();
        for (const auto& [key, member] : table) {
            // The key has to go out directly before its value; members keep the table's iteration
            // order.
            writer.writeKey(key);
            write(writer, member);
        }
        writer.endObject();
    }
};

void write(JsonWriter& writer, const JsonValue& value) {
    value.visit(ValueWriter{writer});
}

JsonValue toJsonValue(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return nullptr;
        case boost::json::kind::bool_:
            return value.get_bool();
        case boost::json::kind::int64:
            // Numbers all decode to double, even those written without a fraction, so a value
            // encoded by writeInteger comes back as a double. Above 2^53 neighbours merge:
            // 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(value.get_int64());
        case boost::json::kind::uint64:
            return static_cast<double>(value.get_uint64());
        case boost::json::kind::double_:
            return value.get_double();
        case boost::json::kind::string:
            return std::string_view(value.get_string());
        case boost::json::kind::array: {
            const boost::json::array& array = value.get_array();
            JsonList list;
            list.reserve(array.size());
            for (const boost::json::value& element : array) {
                list.push_back(toJsonValue(element));
            }
            return list;
        }
        case boost::json::kind::object: {
            JsonTable table;
            for (const auto& member : value.get_object()) {
                // A Boost.JSON object holds each key once, so the keys arriving here are already
                // distinct.
                table.appendUnique(std::string(member.key()), toJsonValue(member.value()));
            }
            return table;
        }
    }
    // Reached only if kind() matches none of the cases above.
    return nullptr;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape) only std::bad_alloc escapes, and ending then is meant.
std::string Json::Encode(const JsonValue& value) noexcept {
    std::string text;
    JsonWriter writer(text);
    write(writer, value);
    return text;
}

// An empty optional means failure, while the text null succeeds with an optional holding a null
// value, so callers must test the optional first. The error pointer may be null, and its string is
// left untouched on success.
std::optional<JsonValue> Json::Decode(std::string_view text, std::string* error) {
    const JsonDocument document(text);
    switch (document.status()) {
        case JsonDocument::Status::Value:
            break;
        case JsonDocument::Status::Empty:
            if (error) {
                *error = "empty text";
            }
            return std::nullopt;
        case JsonDocument::Status::NotJson:
            if (error) {
                *error = document.error();
            }
            return std::nullopt;
    }
    try {
        return toJsonValue(document.root());
    } catch (const std::exception& e) {
        // Only memory exhaustion throws while copying the tree.
        if (error) {
            *error = std::string("cannot be read: ") + e.what();
        }
        return std::nullopt;
    }
}

}  // namespace engine::json
