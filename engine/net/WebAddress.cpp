// A hand-written reader of the few parts we need; anything outside the plain form is refused
// rather than guessed at.
#include "engine/net/WebAddress.h"

#include <algorithm>

namespace engine {
namespace {

// Changes ASCII letters only, whatever the C locale, so parsing gives the same result on every
// system.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// With no "@" or "%" in this set, addresses with user information or percent-encoded hosts are
// refused.
bool isHostNameCharacter(char c) {
    return isLetter(c) || isDigit(c) || c == '-' || c == '.';
}

bool isHexDigit(char c) {
    return isDigit(c) || (lower(c) >= 'a' && lower(c) <= 'f');
}

// A scheme: a letter, then letters, digits, "+", "-" or ".".
bool isScheme(std::string_view text) {
    return !text.empty() && isLetter(text.front()) && std::all_of(text.begin(), text.end(), [](char c) {
        return isLetter(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
    });
}

// A port: one to five digits, at most 65535.
std::optional<int> readPort(std::string_view text) {
    // The five-digit limit keeps the value at 99999 or less, so the sum below cannot overflow.
    // Leading zeros pass: "00080" gives 80.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), isDigit)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value <= 65535 ? std::optional<int>(value) : std::nullopt;
}

// True for four dotted decimal numbers of at most three digits and 255, the first being 127.
bool isIpv4Loopback(std::string_view host) {
    int parts = 0;
    int first = -1;
    std::size_t start = 0;
    // The "<=" gives a trailing dot one more, empty part, so "127.0.0.1." is refused, as is an
    // empty host. After the last real part start is size + 1, which ends the loop.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), isDigit)) {
            return false;
        }
        int value = 0;
        for (const char c : part) {
            value = value * 10 + (c - '0');
        }
        if (value > 255) {
            return false;
        }
        first = parts == 0 ? value : first;
        ++parts;
        start = dot + 1;
    }
    return parts == 4 && first == 127;
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view address) {
    // The cast keeps bytes above 0x7F from counting as negative and thus as control characters.
    // They pass here and are refused only in the scheme, host or port. Some URL readers take a
    // backslash for a slash and would see a different host.
    if (std::any_of(address.begin(), address.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '\\'; })) {
        return std::nullopt;
    }
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos || !isScheme(address.substr(0, schemeEnd))) {
        return std::nullopt;
    }
    std::string_view authority = address.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));

    WebAddress parts;
    parts.scheme = lowercase(address.substr(0, schemeEnd));
    std::string_view host;
    std::string_view rest;
    // Brackets enclose an IPv6 host, whose own colons would otherwise be read as the start of a
    // port. "[::1]:80" gives host "::1" and rest ":80". Only the characters are checked, not the
    // form of the address.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(),
                                         [](char c) { return isHexDigit(c) || c == ':' || c == '.'; })) {
            return std::nullopt;
        }
    } else {
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        // The rest keeps its colon, so both branches share the port check below. "a:1:2" leaves
        // ":1:2", which readPort refuses.
        rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
        if (host.empty() || !std::all_of(host.begin(), host.end(), isHostNameCharacter)) {
            return std::nullopt;
        }
    }
    if (!rest.empty()) {
        if (rest.front() != ':') {
            return std::nullopt;
        }
        // A colon with nothing after it is refused, while an address with no colon leaves port
        // unset.
        parts.port = readPort(rest.substr(1));
        if (!parts.port) {
            return std::nullopt;
        }
    }
    parts.host = lowercase(host);
    return parts;
}

// Compares exact text, so host must be lower case and without brackets, as parse() stores it.
// Other spellings, such as "127.1", give false.
bool WebAddress::isLoopback() const {
    return host == "localhost" || host == "::1" || isIpv4Loopback(host);
}

}  // namespace engine
