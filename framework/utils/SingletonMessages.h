// The log lines the singletons write, kept in one place so every type writes them alike.
#pragma once

#include <string>

namespace Vorsa::Framework::Utils {

// Logs that an instance was asked for after the app began quitting.
void LogInstanceAfterQuit(const std::string& typeName);
// Logs that more than one active component of a singleton type exists.
void LogMoreThanOneInstance(const std::string& typeName);

}  // namespace Vorsa::Framework::Utils
