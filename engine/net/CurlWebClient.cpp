// One curl easy handle per transfer, all on one multi handle. The request is held weakly: when the
// last holder lets it go, its destructor cancels the transfer here.
#include "engine/net/CurlWebClient.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Once per process: curl's global state, and a warning when name resolution would block.
void initialiseCurlOnce() {
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if (!info || (info->features & CURL_VERSION_ASYNCHDNS) == 0) {
            Log::warning("libcurl has no asynchronous resolver: name lookups will block the frame");
        }
        return true;
    }();
    (void)initialised;
}

// The reply body as it arrives, up to the request's limit.
struct ReceivedBody {
    std::string text;
    std::size_t limit{0};
    bool tooLarge{false};  // more arrived than the limit allows, and the transfer was stopped
};

// Keeps the body while it is within its limit; past it, stops the transfer (curl then fails it with
// a write error) without holding the rest.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<ReceivedBody*>(target);
    const std::size_t bytes = size * count;
    if (bytes > body.limit - body.text.size()) {
        body.tooLarge = true;
        return 0;
    }
    body.text.append(data, bytes);
    return bytes;
}

long milliseconds(float seconds) {
    return std::lround(static_cast<double>(seconds) * 1000.0);
}

}  // namespace

struct CurlWebClient::Transfer {
    std::weak_ptr<WebRequest> request;
    CURL* easy{nullptr};
    curl_slist* headers{nullptr};
    ReceivedBody response;
    char errorText[CURL_ERROR_SIZE]{};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

CurlWebClient::CurlWebClient() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
    for (auto& [request, transfer] : transfers_) {
        curl_multi_remove_handle(multi_, transfer->easy);
    }
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

void CurlWebClient::start(const std::shared_ptr<WebRequest>& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy || !multi_) {
        request->complete(0, {}, "Cannot start a web request");
        return;
    }
    for (const auto& [name, value] : request->headers()) {
        std::string line = name;
        line += ": ";
        line += value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip for large form bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (request->isPost()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body().size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request->body().c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response);
    transfer->response.limit = request->maxResponseBytes();
    // A stated length over the limit fails the transfer before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxResponseBytes()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request->connectTimeoutSeconds()));
    // A transfer that receives nothing for the stall time fails, so no request waits for ever.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, std::lround(static_cast<double>(request->stallTimeoutSeconds()))));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request->maxRedirects() > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request->maxRedirects()));
    if (!request->mayBeResentByTheClient()) {
        // curl sends a request again, unasked, when a reused connection turns out to be closed
        // before any answer; a request on a connection of its own is never sent again that way.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    }

    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        request->complete(0, {}, "Cannot start a web request");
        return;
    }
    transfers_.emplace(request.get(), std::move(transfer));
}

void CurlWebClient::cancel(WebRequest& request) {
    auto found = transfers_.find(&request);
    if (found == transfers_.end()) {
        return;
    }
    curl_multi_remove_handle(multi_, found->second->easy);
    transfers_.erase(found);
}

void CurlWebClient::poll() {
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        finish(*static_cast<Transfer*>(privateData), message->data.result);
    }
}

void CurlWebClient::finish(Transfer& transfer, int result) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (transfer.response.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        error = WebRequest::kResponseTooLargeError;
        transfer.response.text.clear();
    } else if (result != CURLE_OK) {
        error = transfer.errorText[0] != '\0'
                    ? std::string(transfer.errorText)
                    : std::string(curl_easy_strerror(static_cast<CURLcode>(result)));
    }
    std::string body = std::move(transfer.response.text);
    std::shared_ptr<WebRequest> request = transfer.request.lock();
    curl_multi_remove_handle(multi_, transfer.easy);
    if (request) {
        transfers_.erase(request.get());
        const long answered = error.empty() ? status : 0;
        request->complete(answered, std::move(body), std::move(error));
    } else {
        std::erase_if(transfers_, [&](const auto& entry) { return entry.second.get() == &transfer; });
    }
}

void CurlWebClient::waitForActivity(int maxMilliseconds) {
    if (transfers_.empty() || maxMilliseconds <= 0) {
        return;
    }
    int ready = 0;
    curl_multi_poll(multi_, nullptr, 0, maxMilliseconds, &ready);
}

}  // namespace engine
