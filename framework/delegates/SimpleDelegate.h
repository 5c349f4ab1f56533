// The callbacks through which asynchronous operations hand back their results: SimpleDelegate<>
// (no argument), SimpleDelegate<T> (item) and SimpleDelegate<T1, T2> (itemT, itemU). An empty
// callback is an absent one.
#pragma once

#include <functional>

namespace Vorsa::Framework::Delegates {

template <class... Args>
requires(sizeof...(Args) <= 2) using SimpleDelegate = std::function<void(Args...)>;

}  // namespace Vorsa::Framework::Delegates
