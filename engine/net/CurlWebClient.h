// The web client over libcurl's multi interface. Each frame's poll advances every transfer without
// blocking: name resolution runs on curl's threaded resolver, connections and TLS are non-blocking,
// and finished transfers complete their requests. TLS peers and host names are verified; redirects
// are followed only as far as a request allows, and then over HTTP and HTTPS only; a reply body over
// the request's limit stops its transfer; a request the client may not send again (a POST) goes on a
// connection of its own, the only way to keep curl from re-sending it over a reused connection.
#pragma once

#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <memory>
#include <unordered_map>

namespace engine {

class CurlWebClient final : public WebClient {
  public:
    CurlWebClient();
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void start(const std::shared_ptr<WebRequest>& request) override;
    void cancel(WebRequest& request) override;
    void poll() override;

    // Waits up to maxMilliseconds for network activity on the transfers in flight, so that a tool or
    // test that drives frames against a real server waits on its sockets instead of spinning.
    void waitForActivity(int maxMilliseconds);
    // The number of transfers in flight.
    std::size_t transfersInFlight() const { return transfers_.size(); }

  private:
    struct Transfer;

    void finish(Transfer& transfer, int result);

    CURLM* multi_{nullptr};
    std::unordered_map<const WebRequest*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
