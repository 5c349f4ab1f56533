// Reads the argument of a named operation (Component::callOperation) as the type the operation
// wants: code passes typed values, the automation session passes the words it was given as text.
#pragma once

#include <any>
#include <optional>
#include <string>

namespace engine {

class OperationArgument {
  public:
    // A number given as float, double, int or decimal text; none for anything else (empty included).
    static std::optional<float> asFloat(const std::any& argument);
    // A whole number given as int or decimal text; none otherwise.
    static std::optional<int> asInt(const std::any& argument);
    // A flag given as bool or as the text "true"/"false" (also "1"/"0"); none otherwise.
    static std::optional<bool> asBool(const std::any& argument);
    // A text given as std::string or const char*; none otherwise.
    static std::optional<std::string> asText(const std::any& argument);
};

}  // namespace engine
