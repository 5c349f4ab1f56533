// Readable, namespace-qualified type names ("Vorsa.Framework.Managers.BixApp") for logs, scene object
// names and the automation tree. Demangles once per type and keeps the result.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The dotted full name of a type: namespaces joined with ".", as in "engine.SceneObject".
const std::string& typeName(const std::type_info& type);

// The dotted full name of T.
template <class T>
const std::string& typeName() {
    return typeName(typeid(T));
}

}  // namespace engine
