// An in-process stand-in for the engine's HTTP transport, driven frame by frame. It keeps every
// request sent through it; a test finishes them by hand (succeed, fail), or gives a responder that
// answers requests in the services stage of the frames, like a real transfer would. Running requests
// are held weakly (a running request holds its client), finished ones strongly, for inspection.
#pragma once

#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace testing_support {

class FakeWebClient final : public engine::WebClient {
  public:
    struct Answer {
        long status{200};
        std::string body;
        std::string transportError;  // non-empty: the exchange failed without an answer
    };
    // Answers a request, or leaves it running (none).
    using Responder = std::function<std::optional<Answer>(const engine::WebRequest&)>;

    // Makes a fake and installs it as the engine's web client.
    static std::shared_ptr<FakeWebClient> installOn(engine::Engine& engine);

    void start(const std::shared_ptr<engine::WebRequest>& request) override;
    void cancel(engine::WebRequest& request) override;
    void poll() override;

    // Answers the requests still running in each services stage from now on.
    void setResponder(Responder responder) { responder_ = std::move(responder); }

    // Every request sent and still alive, in order (finished ones included).
    std::vector<std::shared_ptr<engine::WebRequest>> sent();
    // The requests still running.
    std::vector<std::shared_ptr<engine::WebRequest>> running();
    // The last request sent, or nullptr when none was sent or it is gone.
    std::shared_ptr<engine::WebRequest> last();
    // The number of requests cancelled while running (aborts).
    int cancelCount() const { return cancels_; }

    // Finishes a request with an answer.
    static void succeed(engine::WebRequest& request, std::string body, long status = 200);
    // Finishes a request as a transport failure.
    static void fail(engine::WebRequest& request, std::string error = "Could not resolve host");

  private:
    struct Entry {
        std::weak_ptr<engine::WebRequest> weak;
        std::shared_ptr<engine::WebRequest> kept;  // once finished
    };
    // Holds the finished requests strongly.
    void keepFinished();

    std::vector<Entry> sent_;
    Responder responder_;
    int cancels_{0};
};

}  // namespace testing_support
