// Checking addresses and opening them through SDL_OpenURL, which runs the platform's opener
// (xdg-open on Linux) without a shell.
#include "engine/ui/UrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine::ui {
namespace {

// Judges an address by its text alone, then passes an accepted one to the replacement handler if
// there is one, otherwise to SDL. The check has no side effects and can be used without opening
// anything. The handler is one static shared by all callers, so replacing it affects every later
// open.
constexpr std::size_t kMaxLength = 2048;

UrlOpener::Handler& handler() {
    static UrlOpener::Handler instance;
    return instance;
}

bool systemOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("The web address '" + url + "' could not be opened: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::isAllowed(std::string_view url) {
    if (url.size() > kMaxLength) {
        return false;
    }
    std::string lowered(url.substr(0, 8));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t rest = 0;
    if (lowered.starts_with("https://")) {
        rest = 8;
    } else if (lowered.starts_with("http://")) {
        rest = 7;
    } else {
        return false;
    }
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes above 0x7F are negative and would count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F || c == '"' || c == '\\';
    });
    const std::size_t hostEnd = url.find_first_of("/?#", rest);
    const std::string_view host =
        url.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest);
    return clean && !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::open(std::string_view url) {
    const std::string address(url);
    if (!isAllowed(url)) {
        Log::error("The web address '" + address + "' was not opened: only http and https addresses are");
        return false;
    }
    Log::info("Opening the web address " + address);
    return handler() ? handler()(address) : systemOpen(address);
}

void UrlOpener::setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

}  // namespace engine::ui
