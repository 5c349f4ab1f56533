// The platform's one codec between records and JSON text. A record is a plain struct described with
// BOOST_DESCRIBE_STRUCT (members listed in declaration order); its JSON is one object of its public
// fields in that order. Writing goes through RecordJsonWriter, reading through JsonDocument (Boost.JSON)
// and RecordJsonReader. Nothing throws out of it.
//
// Field types: bool, integers (int32_t, int64_t, ...), enums (as their integer value), float, double,
// std::string, records, and std::vector and std::optional of any of these. The rules of the form:
// - absent values are written as their empty form: text "", list [], record an object of its
//   defaults; reading gives the empty value back, never none;
// - when reading, unknown members are ignored, and a field whose member is missing, has the wrong JSON
//   type or a number outside the field's range keeps its initial value (RecordJsonReader has the detail);
// - floats are written in the shortest text that reads back to the same float ("60.016666", "5").
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <boost/json/value.hpp>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "framework/serialization/JsonReadResult.h"
#include "framework/serialization/RecordJsonReader.h"
#include "framework/serialization/RecordJsonTraits.h"
#include "framework/serialization/RecordJsonWriter.h"

namespace Vorsa::Framework::Utils {

class VorsaSerialization {
  public:
    // How closely a text must match its record. Lenient, the rule for the web service's answers:
    // values that do not fit leave their fields as they were. Strict, the rule for the platform's
    // own files: a member or list element that does not fit its field, or a member named twice in
    // one object, makes the whole text an error, so that a file that is not its record is not taken
    // for a smaller or emptier one.
    enum class Shape { Lenient, Strict };

    // JSON text of a record, without white space. Only running out of memory can fail here, and that
    // ends the program as anywhere else.
    template <DescribedRecord T>
    static std::string ToJson(const T& value) noexcept {
        std::string text;
        ToJson(value, text);
        return text;
    }

    // Appends the JSON text of a record to out. A caller that writes often can keep one string, clear
    // it and write again, and so reuse its memory (10 MiB for a full session cache).
    template <DescribedRecord T>
    static void ToJson(const T& value, std::string& out) noexcept {
        engine::json::JsonWriter writer(out);
        RecordJsonWriter::writeValue(writer, value);
    }

    // A record read from serializedState: the record, none for an empty (or white-space, or null) text,
    // or an error for a text that is not JSON or whose JSON is not an object. The record starts from a
    // value-initialized T, so fields without a usable member keep their default member initializers.
    // A Strict read also gives an error for a text of the wrong shape (see Shape).
    template <DescribedRecord T>
    static JsonReadResult<T> FromJson(std::string_view serializedState,
                                      Shape shape = Shape::Lenient) noexcept {
        try {
            const engine::json::JsonDocument document(serializedState);
            std::string error;
            const boost::json::value* root = RecordRoot(document, error);
            if (!root) {
                return error.empty() ? JsonReadResult<T>::makeNone()
                                     : JsonReadResult<T>::makeError(std::move(error));
            }
            T record{};
            if (shape == Shape::Lenient) {
                RecordJsonReader::readValue(*root, record);
                return JsonReadResult<T>::makeRecord(std::move(record));
            }
            if (document.hasRepeatedMembers()) {
                return JsonReadResult<T>::makeError("not the record's shape: a member is named twice");
            }
            std::string misfit;
            if (!RecordJsonReader::readValue(*root, record, &misfit)) {
                return JsonReadResult<T>::makeError("not the record's shape: " + misfit);
            }
            return JsonReadResult<T>::makeRecord(std::move(record));
        } catch (const std::exception& e) {
            // Only memory exhaustion throws while the fields are filled.
            return JsonReadResult<T>::makeError(std::string("cannot be read: ") + e.what());
        }
    }

  private:
    // The root of document when it is an object; otherwise null, with error left empty when the
    // document holds no record (empty text, null) and set when it cannot be read as one.
    static const boost::json::value* RecordRoot(const engine::json::JsonDocument& document,
                                                std::string& error);
};

}  // namespace Vorsa::Framework::Utils
