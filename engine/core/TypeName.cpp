// Demangles with the compiler's ABI helper and replaces "::" with "."; results are cached per type.
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {

// Turns a type's mangled name into a dotted one on the first request and answers later requests
// from a map that lasts until the program exits. The returned reference stays valid as types are
// added, because inserting into a std::map does not move its entries.
const std::string& typeName(const std::type_info& type) {
    static std::map<std::type_index, std::string> cache;
    auto found = cache.find(type);
    if (found != cache.end()) {
        return found->second;
    }
    int status = 0;
    // The helper allocates with malloc, hence std::free; the buffer must outlive raw, which only
    // views it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the mangled name is used and cached instead.
    const std::string_view raw = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw.compare(i, 2, "::") == 0) {
            name.push_back('.');
            ++i;
        } else {
            name.push_back(raw[i]);
        }
    }
    return cache.emplace(type, std::move(name)).first->second;
}

}  // namespace engine
