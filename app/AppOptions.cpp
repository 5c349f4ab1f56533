// Option parsing without global state, so that tests can parse any argument list.
#include "app/AppOptions.h"

#include <charconv>

namespace app {

// Reads the argument list once from left to right, filling an AppOptions, and gives up at the
// first bad option with its message in error. Options that take a value consume the next element
// through one shared lambda, which moves the loop index on. Rules that join two options are
// checked after the loop, so the order of options does not matter. The list must leave out the
// program's name, because element 0 is already read as an option. On success error is left as it
// was.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Captures i by reference, so taking a value also makes the loop skip it. The next element
        // is taken whatever it looks like: "--scene --headless" names a scene "--headless" and
        // does not set headless.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--automation") {
            options.automation = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--scene") {
            if (!value(options.scene))
                return std::nullopt;
        } else if (option == "--data-dir") {
            if (!value(options.dataDirectory))
                return std::nullopt;
        } else if (option == "--assets-dir") {
            if (!value(text))
                return std::nullopt;
            options.assetsDirectories.push_back(text);
        } else if (option == "--settings") {
            if (!value(options.settingsFile))
                return std::nullopt;
        } else if (option == "--set") {
            if (!value(text))
                return std::nullopt;
            // An empty text has no '=' and fails the first test, so front() is not called on it.
            // "a=" and "a=b=c" pass; "=b" does not.
            if (text.find('=') == std::string::npos || text.front() == '=') {
                error = "--set needs name=value";
                return std::nullopt;
            }
            options.assignments.push_back(text);
        } else if (option == "--seed") {
            if (!value(text))
                return std::nullopt;
            std::uint64_t seed = 0;
            // For an unsigned type from_chars accepts no sign or leading space, and a number too
            // large for 64 bits sets failed. It stops quietly at the first non-digit, so "12x" is
            // refused only by the comparison of end with the end of the text.
            const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (failed != std::errc() || end != text.data() + text.size()) {
                error = "--seed needs a non-negative integer";
                return std::nullopt;
            }
            options.seed = seed;
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    if (options.automation && !options.headless) {
        error = "--automation needs --headless";
        return std::nullopt;
    }
    return options;
}

std::string usage() {
    return "usage: sumas [--headless [--automation]] [--scene NAME] [--data-dir DIR] [--assets-dir DIR]...\n"
           "             [--seed N] [--settings FILE] [--set NAME=VALUE]... [--help]\n"
           "  --headless          run without a window\n"
           "  --automation        read commands on standard input, answer JSON lines (see README);\n"
           "                      needs --headless\n"
           "  --scene NAME        start at the named scene\n"
           "  --data-dir DIR      persistent data folder (default ~/.local/share/sumas)\n"
           "  --assets-dir DIR    assets folder; given again, the next one searched (first found wins)\n"
           "  --seed N            seed of the random generator (a non-negative integer)\n"
           "  --settings FILE     settings file (a JSON object)\n"
           "  --set NAME=VALUE    overrides one setting after the settings file; may be given again\n"
           "  --help, -h          this text\n";
}

}  // namespace app
