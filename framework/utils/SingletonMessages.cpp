// Texts of the singleton warnings and errors.
#include "framework/utils/SingletonMessages.h"

#include "engine/core/Log.h"

namespace Vorsa::Framework::Utils {

// Both functions only build a line around the caller's type name and log it; returning nullptr or
// an instance is left to VorsaMonoSingleton::Instance().
void LogInstanceAfterQuit(const std::string& typeName) {
    engine::Log::warning("[Singleton] Instance '" + typeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
}

// Instance() calls this after registering the first component found, then returns that one without
// calling Init().
void LogMoreThanOneInstance(const std::string& typeName) {
    engine::Log::error("[Singleton " + typeName + "] Something went wrong, more than 1 instance found!");
}

}  // namespace Vorsa::Framework::Utils
