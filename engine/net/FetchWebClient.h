// The engine's HTTP transport in a browser, over fetch(). Each request is a fetch with an abort
// signal that enforces the request's two time limits: the connection limit until the answer's
// headers arrive, then the stall limit between received chunks. A request that does not follow
// redirects is sent with redirect "error", so a 3xx answer fails it and the browser never carries
// its headers or form to another address. Results are collected in poll(), on the engine's frame,
// as with the desktop client.
#pragma once

#include "engine/net/WebClient.h"

#include <memory>
#include <unordered_map>

namespace engine {

class FetchWebClient final : public WebClient {
  public:
    FetchWebClient() = default;
    ~FetchWebClient() override;
    FetchWebClient(const FetchWebClient&) = delete;
    FetchWebClient& operator=(const FetchWebClient&) = delete;

    void start(const std::shared_ptr<WebRequest>& request) override;
    void cancel(WebRequest& request) override;
    void poll() override;

  private:
    // The browser-side transfer number of each request in flight.
    std::unordered_map<WebRequest*, int> transfers_;
    std::unordered_map<int, std::weak_ptr<WebRequest>> requests_;
};

}  // namespace engine
