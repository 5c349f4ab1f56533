// The engine's HTTP transport behind WebRequest: one client per engine, polled once per frame in the
// services stage (FrameStage::Services). The first request of an engine makes a CurlWebClient; tests
// install an in-process fake instead. The client keeps no request alive: a request that nobody holds
// any more is cancelled.
#pragma once

#include <memory>

namespace engine {

class Engine;
class WebRequest;

class WebClient {
  public:
    virtual ~WebClient() = default;

    // Begins the transfer of a request; it ends with request.complete(...) in a later poll.
    virtual void start(const std::shared_ptr<WebRequest>& request) = 0;
    // Forgets a request in flight without completing it (abort, or the request is being destroyed).
    virtual void cancel(WebRequest& request) = 0;
    // Makes progress on the transfers in flight; runs in the services stage of every frame.
    virtual void poll() {}

    // The current engine's client, a CurlWebClient made on first use.
    static std::shared_ptr<WebClient> current();
    // Makes client the engine's client for the requests sent from now on.
    static void install(Engine& engine, std::shared_ptr<WebClient> client);
};

}  // namespace engine
