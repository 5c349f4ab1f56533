// The command-line options of sumas and their parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless{false};
    bool automation{false};
    std::string scene;                           // start scene; empty: the game's first scene
    std::string dataDirectory;                   // empty: the user's default data folder
    std::vector<std::string> assetsDirectories;  // "--assets-dir", repeatable: searched in order
    std::string settingsFile;
    std::vector<std::string> assignments;  // "--set name=value"
    std::optional<std::uint64_t> seed;
    bool help{false};
};

// Parses argv; on a bad option returns none and fills error.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error);
// The usage text.
std::string usage();

}  // namespace app
