// Writes records as JSON text straight from their fields, through the engine's JsonWriter: no
// intermediate tree and no copies of the texts. Members go out in declaration order, public bases
// first; VorsaSerialization::ToJson is the entry point.
#pragma once

#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <concepts>
#include <string>
#include <type_traits>

#include "engine/json/JsonWriter.h"
#include "framework/serialization/RecordJsonTraits.h"

namespace Vorsa::Framework::Utils {

class RecordJsonWriter {
  public:
    // Writes one field value. Numbers as JSON numbers (enums as their integer value), floats in the
    // shortest text that reads back to the same float, texts as strings ("" when empty), lists as
    // arrays, records as objects. An absent optional is written as its empty value: text "", list
    // [], record the object of a default-constructed record, number 0; the JSON form has no none.
    template <class T>
    static void writeValue(engine::json::JsonWriter& writer, const T& value) {
        if constexpr (std::same_as<T, bool>) {
            writer.writeBool(value);
        } else if constexpr (std::is_enum_v<T>) {
            writer.writeInteger(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::integral<T>) {
            writer.writeInteger(value);
        } else if constexpr (std::same_as<T, float>) {
            writer.writeFloat(value);
        } else if constexpr (std::same_as<T, double>) {
            writer.writeDouble(value);
        } else if constexpr (std::same_as<T, std::string>) {
            writer.writeString(value);
        } else if constexpr (RecordOptional<T>) {
            if (value) {
                writeValue(writer, *value);
            } else {
                writeValue(writer, typename T::value_type{});
            }
        } else if constexpr (RecordList<T>) {
            writer.beginArray();
            for (const auto& element : value) {
                writeValue(writer, element);
            }
            writer.endArray();
        } else if constexpr (DescribedRecord<T>) {
            writer.beginObject();
            writeMembers(writer, value);
            writer.endObject();
        } else {
            static_assert(kUnsupportedField<T>, "this field type has no JSON form in the record codec");
        }
    }

  private:
    template <class T>
    static void writeMembers(engine::json::JsonWriter& writer, const T& record) {
        using Bases = boost::describe::describe_bases<T, boost::describe::mod_public>;
        boost::mp11::mp_for_each<Bases>([&](auto base) {
            using Base = typename decltype(base)::type;
            static_assert(DescribedRecord<Base>, "a public base of a record must be a described record");
            writeMembers(writer, static_cast<const Base&>(record));
        });
        using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            writer.writeKey(member.name);
            writeValue(writer, record.*member.pointer);
        });
    }
};

}  // namespace Vorsa::Framework::Utils
