// A poll() loop over the listening socket, a wake-up pipe and the open connections. Requests are
// read until their headers and Content-Length body are complete; answers close the connection.
#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <list>
#include <stdexcept>

namespace testing_support {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative values, which a plain
               // char above 127 can have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string statusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Returns -1 for a character that is no hex digit, which percentDecode uses to leave a malformed
// escape as it stands.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes form text: "a%2Bb+c" gives "a+b c", as 2 * 16 + 11 is 43, the code of a plus sign. An
// escape cut short, such as "%4" at the end, is copied literally.
std::string percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void writeAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send may take part of the text, hence the loop. MSG_NOSIGNAL turns writing to a closed
        // connection into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

int TestHttpServer::Request::headerCount(std::string_view name) const {
    return static_cast<int>(std::count_if(headers.begin(), headers.end(), [&](const auto& header) {
        return equalsIgnoringCase(header.first, name);
    }));
}

std::string TestHttpServer::Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

TestHttpServer::TestHttpServer() : handler_([](const Request&) { return Reply::answer(200, "{}"); }) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("TestHttpServer: no loopback port to listen on");
    }
    ::listen(listenFd_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        std::abort();
    }
    // The thread starts last because run uses the listening socket and the pipe at once.
    thread_ = std::thread([this] { run(); });
}

TestHttpServer::~TestHttpServer() {
    // The byte makes the pipe readable, which wakes run from its endless poll and ends its loop.
    // The join comes before the closes so that the thread is not still using these descriptors.
    const char stop = 'x';
    (void)::write(wakeFds_[1], &stop, 1);
    thread_.join();
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    ::close(listenFd_);
}

void TestHttpServer::setHandler(Handler handler) {
    // The server thread reads handler_ under the same mutex, so a new handler applies from the
    // next request it takes up.
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::string TestHttpServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const {
    // A copy is returned because the server thread may append to the list at any moment.
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string TestHttpServer::refusingOrigin() {
    // A port that was free a moment ago and has nobody listening on it now.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("TestHttpServer: no free loopback port");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// Splits before decoding, so an encoded separator stays part of its value: "a=1&b&c=x%3Dy" gives a
// with "1", b with an empty value and c with "x=y". Empty pairs are dropped.
std::vector<std::pair<std::string, std::string>> TestHttpServer::decodeForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            // Without an equals sign the length is npos, and substr takes the whole pair as the
            // name.
            const std::string_view name = pair.substr(0, equals);
            const std::string_view value =
                equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
            fields.emplace_back(percentDecode(name), percentDecode(value));
        }
        start = end + 1;
    }
    return fields;
}

void TestHttpServer::run() {
    std::list<Connection> connections;
    for (;;) {
        // Slot 0 is the wake-up pipe, slot 1 the listening socket, and the connections follow from
        // slot 2 in list order. The list is rebuilt for each poll because connections come and go.
        std::vector<pollfd> watched{{wakeFds_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Connection& connection : connections) {
            // A connection left unanswered asks for no events, so further input does not wake the
            // loop, but poll still reports errors and hang-ups on it.
            watched.push_back({connection.fd, static_cast<short>(connection.done ? 0 : POLLIN), 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        if (watched[0].revents != 0) {
            break;
        }
        if (watched[1].revents & POLLIN) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                connections.push_back(Connection{fd, {}, false});
            }
        }
        std::size_t index = 2;
        for (auto it = connections.begin(); it != connections.end(); ++index) {
            // A connection accepted in this round has no slot yet. With two open before it,
            // watched holds four entries and the new one gets index 4, so it waits for the next
            // poll.
            if (index < watched.size() && (watched[index].revents & (POLLIN | POLLHUP | POLLERR))) {
                readFrom(*it);
            }
            // readFrom and respond mark a closed connection with -1. The index advances even on an
            // erase, which keeps it in step with the slots.
            if (it->fd < 0) {
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Connection& connection : connections) {
        ::close(connection.fd);
    }
}

void TestHttpServer::readFrom(Connection& connection) {
    char buffer[65536];
    // One recv per wake-up, as poll has reported the socket ready and a second call could block
    // the whole server. Zero bytes mean the client has closed its side.
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
        ::close(connection.fd);
        connection.fd = -1;
        return;
    }
    connection.received.append(buffer, static_cast<std::size_t>(got));
    // One read can hold several requests on a kept connection, or part of one. The loop takes
    // whole requests off the front and leaves the remainder in received for the next read.
    while (!connection.done) {
        Request request;
        const std::size_t taken = parse(connection.received, request);
        if (taken == 0) {
            return;
        }
        connection.received.erase(0, taken);
        Reply reply;
        {
            // The request is recorded before its reply is sent, so a client that has its answer
            // can find it in requests(). The handler runs under the lock, and other threads
            // calling setHandler or requests wait for it.
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            reply = handler_(request);
        }
        respond(connection, reply);
    }
}

// Returns the number of bytes the first request takes, or 0 while it is incomplete. Parsing
// restarts from the beginning after more data, with a new Request, so headers from an earlier
// attempt do not pile up.
std::size_t TestHttpServer::parse(const std::string& data, Request& request) const {
    const std::size_t headerEnd = data.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        return 0;
    }
    const std::size_t lineEnd = data.find("\r\n");
    const std::string requestLine = data.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::size_t position = lineEnd + 2;
    while (position < headerEnd) {
        // This finds a line end at headerEnd at the latest, since the blank line's marker begins
        // with one.
        const std::size_t end = data.find("\r\n", position);
        const std::string line = data.substr(position, end - position);
        const std::size_t colon = line.find(':');
        std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
        // For a value that is empty or all spaces the search gives npos, and erase then clears the
        // whole string.
        value.erase(0, value.find_first_not_of(' '));
        request.headers.emplace_back(line.substr(0, colon), value);
        position = end + 2;
    }
    // A missing header reads as an empty string, which atoll turns into 0, so such a request ends
    // at its blank line.
    const std::size_t length = static_cast<std::size_t>(std::atoll(request.header("Content-Length").c_str()));
    // With the blank line at 60 and a stated length of 5, the request is whole at 60 + 4 + 5 = 69
    // bytes.
    if (data.size() < headerEnd + 4 + length) {
        return 0;
    }
    request.body = data.substr(headerEnd + 4, length);
    return headerEnd + 4 + length;
}

void TestHttpServer::respond(Connection& connection, const Reply& reply) {
    // Set first, so NeverAnswer leaves the connection open but finished, and the client waits
    // until it gives up or the server is destroyed.
    connection.done = true;
    switch (reply.kind) {
        case Reply::Kind::NeverAnswer:
            return;
        case Reply::Kind::Close:
            break;
        case Reply::Kind::Answer:
            writeAll(
                connection.fd,
                "HTTP/1.1 " + std::to_string(reply.status) + " " + statusText(reply.status) +
                    "\r\nContent-Type: " + reply.contentType +
                    (reply.location.empty() ? "" : "\r\nLocation: " + reply.location) +
                    (reply.statesLength ? "\r\nContent-Length: " + std::to_string(reply.body.size()) : "") +
                    (reply.keepAlive && reply.statesLength ? "\r\nConnection: keep-alive"
                                                           : "\r\nConnection: close") +
                    "\r\n\r\n" + reply.body);
            // Keeping the connection needs a stated length, because otherwise the close is what
            // tells the client where the body ends.
            if (reply.keepAlive && reply.statesLength) {
                connection.done = false;  // read the next request on this connection
                return;
            }
            break;
    }
    ::close(connection.fd);
    connection.fd = -1;
}

}  // namespace testing_support
