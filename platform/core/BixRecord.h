// BIX_RECORD: declares the members of a platform record and describes them for VorsaSerialization
// in one list, so that a member cannot be declared and then forgotten in its description. Used inside
// the record's body:
//
//     struct TrophiesData {
//         BIX_RECORD(TrophiesData, (std::int32_t, s, 0), (std::string, m), (std::int32_t, trophies, 0))
//     };
//
// Each (type, name) becomes the public member `type name;` and each (type, name, initial) the member
// `type name{initial};`, in the order given, which is the order of its JSON object. A number, flag or
// enumeration must be given its initial value (a compile error says so otherwise); a text, list,
// optional or record starts empty from its own constructor. Members of class type get no initialiser
// of their own: one would keep a record nested in a class from being default-constructible until that
// class is complete (std::is_default_constructible of BixApp::PlayerData would be false for Clang),
// and would make GCC with the sanitizers misread the destruction of an empty optional. The
// description is Boost.Describe's in-class one (friend functions only), so a record without
// constructors stays an aggregate.
// A type with a comma in it (std::map<K, V>, say) is named through an alias first, since the
// preprocessor would split it in two.
#pragma once

#include <boost/describe/class.hpp>

#include <type_traits>

// Expands its arguments 4^4 times over, enough for a record of a couple of hundred members.
#define BIX_RECORD_EXPAND(...) \
    BIX_RECORD_EXPAND3(BIX_RECORD_EXPAND3(BIX_RECORD_EXPAND3(BIX_RECORD_EXPAND3(__VA_ARGS__))))
#define BIX_RECORD_EXPAND3(...) \
    BIX_RECORD_EXPAND2(BIX_RECORD_EXPAND2(BIX_RECORD_EXPAND2(BIX_RECORD_EXPAND2(__VA_ARGS__))))
#define BIX_RECORD_EXPAND2(...) \
    BIX_RECORD_EXPAND1(BIX_RECORD_EXPAND1(BIX_RECORD_EXPAND1(BIX_RECORD_EXPAND1(__VA_ARGS__))))
#define BIX_RECORD_EXPAND1(...) __VA_ARGS__

// Applies macro to each parenthesised member, (type, name) or (type, name, initial).
#define BIX_RECORD_PARENS ()
#define BIX_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(BIX_RECORD_EXPAND(BIX_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define BIX_RECORD_FOR_EACH_STEP(macro, field, ...) \
    macro field __VA_OPT__(BIX_RECORD_FOR_EACH_AGAIN BIX_RECORD_PARENS(macro, __VA_ARGS__))
#define BIX_RECORD_FOR_EACH_AGAIN() BIX_RECORD_FOR_EACH_STEP

// (type, name) or (type, name, initial): picks the member's declaration by the number of parts.
#define BIX_RECORD_MEMBER(...) \
    BIX_RECORD_THIRD_OF(__VA_ARGS__, BIX_RECORD_MEMBER_SET, BIX_RECORD_MEMBER_PLAIN, )(__VA_ARGS__)
#define BIX_RECORD_THIRD_OF(first, second, third, chosen, ...) chosen
#define BIX_RECORD_MEMBER_PLAIN(type, name) \
    type name;                              \
    static_assert(!std::is_scalar_v<type>, "the record member " #name " needs its initial value");
#define BIX_RECORD_MEMBER_SET(type, name, initial) type name{initial};
#define BIX_RECORD_FIRST_NAME(type, name, ...) name
#define BIX_RECORD_NEXT_NAME(type, name, ...) , name
// The members' names, separated by commas.
#define BIX_RECORD_NAMES(first, ...) \
    BIX_RECORD_FIRST_NAME first BIX_RECORD_FOR_EACH(BIX_RECORD_NEXT_NAME, __VA_ARGS__)

#define BIX_RECORD(Record, ...)                         \
    BIX_RECORD_FOR_EACH(BIX_RECORD_MEMBER, __VA_ARGS__) \
    BOOST_DESCRIBE_CLASS(Record, (), (BIX_RECORD_NAMES(__VA_ARGS__)), (), ())
