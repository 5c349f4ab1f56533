// Reads records from a parsed JSON tree (Boost.JSON values) into their fields. Each field takes the
// JSON value only when its kind fits; otherwise the field keeps the value it had, so missing members,
// members of the wrong type and numbers out of the field's range all leave the initial value. A
// strict read instead stops at the first value that does not fit and says where it is, so that a
// file which parses but is not its record can be told from one that is.
// VorsaSerialization::FromJson is the entry point.
#pragma once

#include <boost/describe/modifiers.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/serialization/RecordJsonTraits.h"

namespace Vorsa::Framework::Utils {

class RecordJsonReader {
  public:
    // Reads json into value and returns true when the JSON kind fits the field; returns false and
    // leaves value unchanged when it does not. The rules:
    // - integers (and enums, by their underlying type) take a JSON number that is a whole value within
    //   the field's range, 3.0 included; 3.5 or 2147483648 for an int32_t do not fit;
    // - floats and doubles take any JSON number within their range; bools take only true and false;
    // - null is the JSON of none: it empties a text or a list and resets an optional;
    // - a list takes an array, and each element that does not fit is left default-constructed, so
    //   the positions of the others hold;
    // - a record takes an object: members that match no field are ignored, fields without a member
    //   keep their values, and these rules apply to each member in turn.
    // With misfit given (a strict read), a value that does not fit anywhere inside json, a list
    // element or a member of a nested record too, makes the read stop and return false, with
    // *misfit naming where it is ("game_sessions[2]: expected an object, found a number"); a
    // fitting read leaves *misfit as it was. *misfit must be empty when the read begins.
    template <class T>
    static bool readValue(const boost::json::value& json, T& value, std::string* misfit = nullptr) {
        if (!readFitting(json, value, misfit)) {
            if (misfit && misfit->empty()) {
                *misfit = std::string(": expected ") + expectedKind<T>() + ", found " + kindName(json.kind());
            }
            return false;
        }
        return true;
    }

    // How an error message names a JSON value's kind ("a number", "an object", ...).
    static const char* kindName(boost::json::kind kind) {
        switch (kind) {
            case boost::json::kind::null:
                return "null";
            case boost::json::kind::bool_:
                return "a bool";
            case boost::json::kind::int64:
            case boost::json::kind::uint64:
            case boost::json::kind::double_:
                return "a number";
            case boost::json::kind::string:
                return "a string";
            case boost::json::kind::array:
                return "an array";
            case boost::json::kind::object:
                return "an object";
        }
        return "an unknown value";
    }

  private:
    template <class T>
    static bool readFitting(const boost::json::value& json, T& value, std::string* misfit) {
        if constexpr (std::same_as<T, bool>) {
            if (!json.is_bool()) {
                return false;
            }
            value = json.get_bool();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            const std::optional<Underlying> number = integerOf<Underlying>(json);
            if (number) {
                value = static_cast<T>(*number);
            }
            return number.has_value();
        } else if constexpr (std::integral<T>) {
            const std::optional<T> number = integerOf<T>(json);
            if (number) {
                value = *number;
            }
            return number.has_value();
        } else if constexpr (std::floating_point<T>) {
            const std::optional<T> number = floatingOf<T>(json);
            if (number) {
                value = *number;
            }
            return number.has_value();
        } else if constexpr (std::same_as<T, std::string>) {
            if (json.is_null()) {
                value.clear();
                return true;
            }
            if (!json.is_string()) {
                return false;
            }
            const boost::json::string& text = json.get_string();
            value.assign(text.data(), text.size());
            return true;
        } else if constexpr (RecordOptional<T>) {
            return readOptional(json, value, misfit);
        } else if constexpr (RecordList<T>) {
            return readList(json, value, misfit);
        } else if constexpr (DescribedRecord<T>) {
            if (!json.is_object()) {
                return false;
            }
            return readMembers(json.get_object(), value, misfit);
        } else {
            static_assert(kUnsupportedField<T>, "this field type has no JSON form in the record codec");
        }
    }

    template <class T>
    static bool readOptional(const boost::json::value& json, T& value, std::string* misfit) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        if (value) {
            return readValue(json, *value, misfit);
        }
        typename T::value_type read{};
        if (!readValue(json, read, misfit)) {
            return false;
        }
        value = std::move(read);
        return true;
    }

    template <class T>
    static bool readList(const boost::json::value& json, T& value, std::string* misfit) {
        if (json.is_null()) {
            value.clear();
            return true;
        }
        if (!json.is_array()) {
            return false;
        }
        const boost::json::array& array = json.get_array();
        value.clear();
        value.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            typename T::value_type element{};
            if (!readValue(array[i], element, misfit) && misfit) {
                // Built by appending: GCC 12 misreads "[" + std::string&& at -O2 and above as
                // an overlapping copy (-Wrestrict).
                std::string path(1, '[');
                path.append(std::to_string(i)).append("]").append(joined(*misfit));
                *misfit = std::move(path);
                return false;
            }
            value.push_back(std::move(element));
        }
        return true;
    }

    // Reads the members of a record; false (strict reads only) at the first member that does not fit.
    template <class T>
    static bool readMembers(const boost::json::object& object, T& record, std::string* misfit) {
        bool fits = true;
        using Bases = boost::describe::describe_bases<T, boost::describe::mod_public>;
        boost::mp11::mp_for_each<Bases>([&](auto base) {
            using Base = typename decltype(base)::type;
            static_assert(DescribedRecord<Base>, "a public base of a record must be a described record");
            fits = fits && readMembers(object, static_cast<Base&>(record), misfit);
        });
        using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (!fits) {
                return;
            }
            if (const boost::json::value* memberJson = object.if_contains(member.name)) {
                if (!readValue(*memberJson, record.*member.pointer, misfit) && misfit) {
                    std::string path(member.name);
                    path.append(joined(*misfit));
                    *misfit = std::move(path);
                    fits = false;
                }
            }
        });
        return fits;
    }

    // A misfit's inner place and reason as they follow an outer place: "[2]..." and ": why" as they
    // are, a member's name after a dot.
    static std::string joined(const std::string& inner) {
        return inner.starts_with("[") || inner.starts_with(":") ? inner : "." + inner;
    }

    // What a field of type T takes, for a misfit's reason.
    template <class T>
    static const char* expectedKind() {
        if constexpr (std::same_as<T, bool>) {
            return "true or false";
        } else if constexpr (std::is_enum_v<T> || std::integral<T>) {
            return "a whole number in range";
        } else if constexpr (std::floating_point<T>) {
            return "a number in range";
        } else if constexpr (std::same_as<T, std::string>) {
            return "a string";
        } else if constexpr (RecordOptional<T>) {
            return expectedKind<typename T::value_type>();
        } else if constexpr (RecordList<T>) {
            return "an array";
        } else {
            return "an object";
        }
    }

    // The value of a JSON number as integer type T, or none when it is not a whole number in T's range.
    template <std::integral T>
    static std::optional<T> integerOf(const boost::json::value& json) {
        switch (json.kind()) {
            case boost::json::kind::int64:
                if (std::in_range<T>(json.get_int64())) {
                    return static_cast<T>(json.get_int64());
                }
                return std::nullopt;
            case boost::json::kind::uint64:
                if (std::in_range<T>(json.get_uint64())) {
                    return static_cast<T>(json.get_uint64());
                }
                return std::nullopt;
            case boost::json::kind::double_: {
                // T's range is [-2^digits, 2^digits) for signed types and [0, 2^digits) for unsigned ones;
                // both bounds are exact doubles.
                const double number = json.get_double();
                const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
                const double lower = std::is_signed_v<T> ? -upper : 0.0;
                if (number >= lower && number < upper && std::trunc(number) == number) {
                    return static_cast<T>(number);
                }
                return std::nullopt;
            }
            default:
                return std::nullopt;
        }
    }

    // The value of a JSON number as floating type T, or none when it is not a number or lies beyond
    // T's finite range.
    template <std::floating_point T>
    static std::optional<T> floatingOf(const boost::json::value& json) {
        double number = 0.0;
        switch (json.kind()) {
            case boost::json::kind::int64:
                number = static_cast<double>(json.get_int64());
                break;
            case boost::json::kind::uint64:
                number = static_cast<double>(json.get_uint64());
                break;
            case boost::json::kind::double_:
                number = json.get_double();
                break;
            default:
                return std::nullopt;
        }
        if constexpr (std::same_as<T, float>) {
            // Doubles below the midpoint between the largest float and 2^128 round to a finite float;
            // converting anything beyond would be undefined.
            constexpr double kFloatLimit = 3.4028235677973366e38;
            if (!(std::fabs(number) < kFloatLimit)) {
                return std::nullopt;
            }
        } else if (!std::isfinite(number)) {
            return std::nullopt;
        }
        return static_cast<T>(number);
    }
};

}  // namespace Vorsa::Framework::Utils
