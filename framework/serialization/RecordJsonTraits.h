// The kinds of field that the record codec knows: described records, lists and optionals. The writer
// and the reader of records (RecordJsonWriter, RecordJsonReader) choose their rule by these traits.
#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace Vorsa::Framework::Utils {

// A record: a class described with BOOST_DESCRIBE_STRUCT (or BOOST_DESCRIBE_CLASS inside it), whose
// public members, listed in declaration order, are its JSON members.
template <class T>
concept DescribedRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value &&
    boost::describe::has_describe_bases<T>::value;

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsStdOptional : std::false_type {};
template <class E>
struct IsStdOptional<std::optional<E>> : std::true_type {};

// A std::vector of any field type.
template <class T>
concept RecordList = IsStdVector<T>::value;

// A std::optional of any field type.
template <class T>
concept RecordOptional = IsStdOptional<T>::value;

// True when the description of T lists its public members in the order they are declared, which is
// the order of their addresses in an object. The JSON member order follows the description, so each
// record's test can check that the two agree. Base members are not compared.
template <DescribedRecord T>
bool describesMembersInDeclarationOrder() {
    const T record{};
    const char* previous = nullptr;
    bool ordered = true;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
            const char* address = reinterpret_cast<const char*>(std::addressof(record.*member.pointer));
            ordered = ordered && (previous == nullptr || address > previous);
            previous = address;
        });
    return ordered;
}

// Lets a static_assert in a discarded branch name the type it rejects.
template <class T>
inline constexpr bool kUnsupportedField = false;

}  // namespace Vorsa::Framework::Utils
