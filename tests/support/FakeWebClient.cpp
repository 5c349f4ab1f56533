/*
 * Records the requests the engine starts and completes them without a network, either in poll
 * through the responder or when a test calls succeed or fail. An entry in sent_ starts with a weak
 * reference, and keepFinished adds a strong one once the request is done. poll does this after
 * answering, while sent and last do it before they look.
 */
#include "tests/support/FakeWebClient.h"

#include "engine/core/Engine.h"

namespace testing_support {

std::shared_ptr<FakeWebClient> FakeWebClient::installOn(engine::Engine& engine) {
    auto client = std::make_shared<FakeWebClient>();
    engine::WebClient::install(engine, client);
    return client;
}

void FakeWebClient::start(const std::shared_ptr<engine::WebRequest>& request) {
    sent_.push_back(Entry{request, nullptr});
}

// The count is all that changes: the entry stays in sent_ and the request is not completed here.
void FakeWebClient::cancel(engine::WebRequest& request) {
    if (!request.isDone()) {
        ++cancels_;
    }
}

void FakeWebClient::poll() {
    if (!responder_) {
        return;
    }
    // running returns its own list of strong references, so a request started during an answer can
    // lengthen sent_ without disturbing this loop, and waits for the next poll.
    for (const auto& request : running()) {
        if (std::optional<Answer> answer = responder_(*request)) {
            request->complete(answer->transportError.empty() ? answer->status : 0, std::move(answer->body),
                              std::move(answer->transportError));
        }
    }
    keepFinished();
}

void FakeWebClient::keepFinished() {
    for (Entry& entry : sent_) {
        if (!entry.kept) {
            std::shared_ptr<engine::WebRequest> request = entry.weak.lock();
            if (request && request->isDone()) {
                entry.kept = std::move(request);
            }
        }
    }
}

std::vector<std::shared_ptr<engine::WebRequest>> FakeWebClient::sent() {
    keepFinished();
    std::vector<std::shared_ptr<engine::WebRequest>> result;
    for (const Entry& entry : sent_) {
        // An entry whose request died unfinished is skipped, so the result can be shorter than
        // sent_.
        if (std::shared_ptr<engine::WebRequest> request = entry.kept ? entry.kept : entry.weak.lock()) {
            result.push_back(std::move(request));
        }
    }
    return result;
}

std::vector<std::shared_ptr<engine::WebRequest>> FakeWebClient::running() {
    std::vector<std::shared_ptr<engine::WebRequest>> result;
    for (auto& request : sent()) {
        if (!request->isDone()) {
            result.push_back(std::move(request));
        }
    }
    return result;
}

std::shared_ptr<engine::WebRequest> FakeWebClient::last() {
    if (sent_.empty()) {
        return nullptr;
    }
    keepFinished();
    return sent_.back().kept ? sent_.back().kept : sent_.back().weak.lock();
}

void FakeWebClient::succeed(engine::WebRequest& request, std::string body, long status) {
    request.complete(status, std::move(body), {});
}

void FakeWebClient::fail(engine::WebRequest& request, std::string error) {
    request.complete(0, {}, std::move(error));
}

}  // namespace testing_support
