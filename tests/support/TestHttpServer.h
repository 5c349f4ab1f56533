// A small HTTP/1.1 server on 127.0.0.1 for tests that exchange requests with a real socket. It
// listens on a free port, runs on its own thread, and answers each request as the test's handler
// says: a status and a body (closing the connection after it, or keeping it open for the next
// request), no answer at all (the connection stays open), or closing the connection without an
// answer. It keeps every request it received, decoded, for the test to read.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class TestHttpServer {
  public:
    struct Request {
        std::string method;
        std::string target;  // path and query, as sent
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // The number of headers with this name (case-insensitive).
        int headerCount(std::string_view name) const;
        // The value of the first header with this name, or "".
        std::string header(std::string_view name) const;
    };
    struct Reply {
        enum class Kind { Answer, NeverAnswer, Close };
        Kind kind{Kind::Answer};
        int status{200};
        std::string body;
        std::string contentType{"application/json; charset=utf-8"};
        std::string location;     // sent as a Location header when not empty
        bool keepAlive{false};    // the connection stays open for another request after the answer
        bool statesLength{true};  // false: no Content-Length, the body ends where the connection does

        static Reply answer(int status, std::string body) {
            return Reply{Kind::Answer, status, std::move(body), "application/json; charset=utf-8", {}};
        }
        // An answer after which the connection stays open, so the client may reuse it.
        static Reply answerKeepingTheConnection(int status, std::string body) {
            Reply reply = answer(status, std::move(body));
            reply.keepAlive = true;
            return reply;
        }
        // An answer whose length is not stated: its end is the end of the connection.
        static Reply answerWithoutLength(int status, std::string body) {
            Reply reply = answer(status, std::move(body));
            reply.statesLength = false;
            return reply;
        }
        // A redirect of the given 3xx status to location.
        static Reply redirect(int status, std::string location) {
            return Reply{Kind::Answer, status, {}, "text/plain", std::move(location)};
        }
        static Reply neverAnswer() { return Reply{Kind::NeverAnswer, 0, {}, {}, {}}; }
        static Reply close() { return Reply{Kind::Close, 0, {}, {}, {}}; }
    };
    using Handler = std::function<Reply(const Request&)>;

    // Starts listening; every request is answered 200 with an empty JSON object until setHandler.
    TestHttpServer();
    // Stops the thread and closes every connection.
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Replaces the handler; it runs on the server's thread.
    void setHandler(Handler handler);
    // "http://127.0.0.1:<port>".
    std::string origin() const;
    std::uint16_t port() const { return port_; }
    // A copy of the requests received so far, in order.
    std::vector<Request> requests() const;

    // An origin on 127.0.0.1 where nothing listens, so connections are refused.
    static std::string refusingOrigin();
    // The fields of an application/x-www-form-urlencoded body, decoded as the HTML form parser
    // does: split on "&", then on the first "=", "+" as space, then %XX sequences as bytes.
    static std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body);

  private:
    struct Connection {
        int fd{-1};
        std::string received;
        bool done{false};  // answered, closed, or left hanging: read no more
    };

    void run();
    void readFrom(Connection& connection);
    // Reads one whole request from the front of data; the bytes it took, or 0 while incomplete.
    std::size_t parse(const std::string& data, Request& request) const;
    void respond(Connection& connection, const Reply& reply);

    int listenFd_{-1};
    int wakeFds_[2]{-1, -1};
    std::uint16_t port_{0};
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace testing_support
