// The catalog cache: text values under text keys (the last good answers of the catalog requests),
// held in memory and kept in "/cache.txt" as one JSON object of strings. The component placed in a
// scene loads the file when it is created and saves it when it is destroyed; without one the map
// still works in memory, loaded on first use and not saved.
#pragma once

#include "framework/utils/VorsaMonoSingleton.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Vorsa::Framework::Managers {

class BixCache : public Utils::VorsaMonoSingleton<BixCache> {
  public:
    // The cache file in the persistent data directory.
    static constexpr const char* kCacheFile = "/cache.txt";

    // The value stored under key, or _default when there is none.
    static std::string GetString(std::string_view key, std::string_view _default);
    // Stores value under key, replacing any; in memory until the next save.
    static void SetString(std::string key, std::string value);

    // Loads the file, replacing the map in memory.
    void Init() override;
    // Saves the file, then clears the registration.
    void Teardown() override;

    // Forgets the map, so that a test or tool can start a new run in the process.
    static void ResetRunState();

  private:
    static void LoadCache();
    static void SaveCache();
    static std::map<std::string, std::string, std::less<>>& Map();

    // The cache's run state: the map, none until first used or loaded.
    struct RunState {
        std::optional<std::map<std::string, std::string, std::less<>>> cacheDiactionary;
    };
    static inline RunState state_;
};

}  // namespace Vorsa::Framework::Managers
