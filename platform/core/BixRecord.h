// BIX_RECORD: declares the members of a platform record and describes them for VorsaSerialization
// in one list, so that a member cannot be declared and then forgotten in its description. Used inside
// the record's body:
//
//     struct TrophiesData {
//         BIX_RECORD(TrophiesData, (std::int32_t, s), (std::string, m), (std::int32_t, trophies))
//     };
//
// Each (type, name) becomes the public member `type name{};` (value-initialised: 0, "", none, empty),
// in the order given, which is the order of its JSON object. The description is Boost.Describe's
// in-class one (friend functions only), so a record without constructors stays an aggregate.
#pragma once

#include <boost/describe/class.hpp>

// Expands its arguments 4^4 times over, enough for a record of a couple of hundred members.
#define BIX_RECORD_EXPAND(...) \
    BIX_RECORD_EXPAND3(BIX_RECORD_EXPAND3(BIX_RECORD_EXPAND3(BIX_RECORD_EXPAND3(__VA_ARGS__))))
#define BIX_RECORD_EXPAND3(...) \
    BIX_RECORD_EXPAND2(BIX_RECORD_EXPAND2(BIX_RECORD_EXPAND2(BIX_RECORD_EXPAND2(__VA_ARGS__))))
#define BIX_RECORD_EXPAND2(...) \
    BIX_RECORD_EXPAND1(BIX_RECORD_EXPAND1(BIX_RECORD_EXPAND1(BIX_RECORD_EXPAND1(__VA_ARGS__))))
#define BIX_RECORD_EXPAND1(...) __VA_ARGS__

// Applies macro to each parenthesised (type, name) pair.
#define BIX_RECORD_PARENS ()
#define BIX_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(BIX_RECORD_EXPAND(BIX_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define BIX_RECORD_FOR_EACH_STEP(macro, field, ...) \
    macro field __VA_OPT__(BIX_RECORD_FOR_EACH_AGAIN BIX_RECORD_PARENS(macro, __VA_ARGS__))
#define BIX_RECORD_FOR_EACH_AGAIN() BIX_RECORD_FOR_EACH_STEP

#define BIX_RECORD_MEMBER(type, name) type name{};
#define BIX_RECORD_FIRST_NAME(type, name) name
#define BIX_RECORD_NEXT_NAME(type, name) , name
// The members' names, separated by commas.
#define BIX_RECORD_NAMES(first, ...) \
    BIX_RECORD_FIRST_NAME first BIX_RECORD_FOR_EACH(BIX_RECORD_NEXT_NAME, __VA_ARGS__)

#define BIX_RECORD(Record, ...)                         \
    BIX_RECORD_FOR_EACH(BIX_RECORD_MEMBER, __VA_ARGS__) \
    BOOST_DESCRIBE_CLASS(Record, (), (BIX_RECORD_NAMES(__VA_ARGS__)), (), ())
