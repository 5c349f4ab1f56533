// Opens a web address with the system's handler (the browser), for http and https addresses
// only. The address is handed to the platform as one argument, never through a shell. A refused
// address is logged and nothing opens. Headless runs and tests replace the handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

class UrlOpener {
  public:
    using Handler = std::function<bool(const std::string& url)>;

    // Opens url; false when it is refused or the system could not open it.
    static bool open(std::string_view url);
    // True for an address open() accepts: http:// or https://, a host, no spaces or control characters.
    static bool isAllowed(std::string_view url);
    // Replaces the handler that opens accepted addresses (an empty handler restores the system's).
    static void setHandler(Handler handler);
};

}  // namespace engine::ui
