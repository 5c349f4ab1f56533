// What the browser build's C++ library (libc++ 13) lacks of C++20 and the code uses, force-included
// in every source of the web build only: floating-point std::to_chars and std::from_chars (on fmt's
// shortest round-trip formatting and fast_float's parser, in LibraryCompat.cpp),
// std::make_unique_for_overwrite, std::bit_cast and the three-way comparison of std::string. Newer libc++
// versions have all of it, and then this header adds nothing.
#pragma once

#if defined(__cplusplus) && defined(__EMSCRIPTEN__)
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <bit>
#include <charconv>
#include <compare>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace std {

to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);

from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t size) {
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

template <class C, class Traits, class Allocator>
strong_ordering operator<=>(const basic_string<C, Traits, Allocator>& a,
                            const basic_string<C, Traits, Allocator>& b) noexcept {
    return a.compare(b) <=> 0;
}

}  // namespace std

#endif
#endif
