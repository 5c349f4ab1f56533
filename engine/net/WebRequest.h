// One HTTP(S) request: URL, optional form body (its presence makes it a POST), headers, and the
// rules every web client keeps for it: time limits, how many redirects are followed (none unless
// asked, so that headers and a form never go on to another address), the largest reply body taken,
// and whether the transport may send it again by itself (never a POST: it may have reached the
// server). Once finished it holds the status, the response text and an error text (empty on
// success; set for transport failures, a redirect that was not followed, a reply over the size
// limit, HTTP status 400 or above, and an abort). Stepped tasks wait on it with engine::waitFor. The
// transfer itself is done by the engine's WebClient (see WebClient.h), which finishes the request in
// a frame's services stage.
#pragma once

#include "engine/core/Task.h"
#include "engine/net/WebForm.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebClient;

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
    struct Key {};

  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Seconds allowed to set up the connection (name resolution, TCP and TLS).
    static constexpr float kDefaultConnectTimeoutSeconds = 15.0f;
    // Seconds a started transfer may go without receiving a byte before it fails.
    static constexpr float kDefaultStallTimeoutSeconds = 30.0f;
    // The largest reply body a request takes unless it is given another limit (16 MiB).
    static constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{16} * 1024 * 1024;
    // The redirects a plain download (no header of ours and no form, say a picture) follows.
    static constexpr int kPlainDownloadRedirects = 5;
    // The error text of an aborted request.
    static constexpr const char* kAbortedError = "Request aborted";
    // The error text of a request whose reply body was larger than its limit.
    static constexpr const char* kResponseTooLargeError = "Reply larger than the size limit";

    WebRequest(Key, std::string url, std::optional<WebForm> form, Headers headers);
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A GET of url with these headers, not yet sent.
    static std::shared_ptr<WebRequest> get(std::string url, Headers headers = {});
    // A POST of a form to url with these headers, not yet sent.
    static std::shared_ptr<WebRequest> post(std::string url, WebForm form, Headers headers = {});

    // Sets the connection time limit; only before send().
    void setConnectTimeout(float seconds) { connectTimeoutSeconds_ = seconds; }
    // Sets the time a transfer may receive nothing; only before send().
    void setStallTimeout(float seconds) { stallTimeoutSeconds_ = seconds; }
    // Lets the transfer follow up to count redirects, to http and https addresses only; only before
    // send(). With none (the default) a 3xx answer ends the request as failed, and so does a chain
    // longer than count.
    void setMaxRedirects(int count) { maxRedirects_ = count < 0 ? 0 : count; }
    // Sets the largest reply body taken; a longer one fails the request, with an empty text, as
    // soon as the client sees it is too long. Only before send().
    void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    // Hands the request to the current engine's web client; later calls do nothing.
    void send();
    // Stops the request: it reads as finished and failed, with kAbortedError and an empty text.
    // Does nothing once finished.
    void abort();

    // True once finished, successfully, failed or aborted.
    bool isDone() const override { return done_; }
    // True when finished with an error.
    bool failed() const { return done_ && !error_.empty(); }
    // Why the request failed; empty on success and while running.
    const std::string& error() const { return error_; }
    // The response body (also for HTTP errors); empty while running and after an abort.
    const std::string& text() const { return text_; }
    // The HTTP status, or 0 when no answer came (or one over the size limit).
    long responseCode() const { return responseCode_; }

    const std::string& url() const { return url_; }
    // True for a POST (the request has a form body).
    bool isPost() const { return form_.has_value(); }
    // The encoded form body; empty for a GET.
    const std::string& body() const { return body_; }
    const std::optional<WebForm>& form() const { return form_; }
    const Headers& headers() const { return headers_; }
    float connectTimeoutSeconds() const { return connectTimeoutSeconds_; }
    float stallTimeoutSeconds() const { return stallTimeoutSeconds_; }
    // The number of redirects followed; 0: none.
    int maxRedirects() const { return maxRedirects_; }
    std::size_t maxResponseBytes() const { return maxResponseBytes_; }
    // Whether the client may send the request again by itself, say when a reused connection turns
    // out to be closed before any answer came: only for a GET. A POST may have reached the server
    // and been acted on, so it is sent once; whether to try again is the caller's decision.
    bool mayBeResentByTheClient() const { return !isPost(); }
    // True between send() and the end of the request.
    bool inFlight() const { return client_ != nullptr; }

    // Called by the web client when the transfer ends: the HTTP status (0 when none), the body, and
    // the transport error (empty when the exchange completed). A status of 400 or above, a 3xx
    // when redirects are not followed, or a body over the size limit makes an error text of its own.
    void complete(long status, std::string body, std::string transportError);

  private:
    std::string url_;
    std::optional<WebForm> form_;
    std::string body_;
    Headers headers_;
    float connectTimeoutSeconds_{kDefaultConnectTimeoutSeconds};
    float stallTimeoutSeconds_{kDefaultStallTimeoutSeconds};
    int maxRedirects_{0};
    std::size_t maxResponseBytes_{kDefaultMaxResponseBytes};
    std::shared_ptr<WebClient> client_;  // while in flight
    bool sent_{false};
    bool done_{false};
    long responseCode_{0};
    std::string text_;
    std::string error_;
};

}  // namespace engine
