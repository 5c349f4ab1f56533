// The parts of a web address that decide where a request goes and how: its scheme, host and port.
// The reading is strict, so that it cannot disagree with the web client's own: an address is read
// only when it is "scheme://authority" followed by nothing or a path, query or fragment, with an
// authority of plain host characters (no user name, no "%", no "\", no spaces or control bytes).
// Used to decide, before anything is sent, whether an address may carry a secret.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebAddress {
    std::string scheme;  // lowercased, without "://"
    std::string host;    // lowercased; an IPv6 literal without its brackets
    std::optional<int> port;

    // The parts of an address, or none when it does not have the strict form above.
    static std::optional<WebAddress> parse(std::string_view address);

    // True when the host names this machine: "localhost", an IPv4 address in 127.0.0.0/8 written as
    // four decimal numbers, or the IPv6 address "::1". Traffic to it never crosses a network.
    bool isLoopback() const;
};

}  // namespace engine
