// The request's own state; the transfer is the web client's.
#include "engine/net/WebRequest.h"

#include "engine/net/WebClient.h"

namespace engine {

// Carries a request from built to sent to finished, which either complete() or abort() brings
// about. Both factories go through this constructor, which encodes the form into body_ once.
// send() keeps the current engine's client in client_ until the request ends, so a non-null
// client_ means there is a transfer to cancel. The first ending sets done_, and later ones change
// nothing.
WebRequest::WebRequest(Key, std::string url, std::optional<WebForm> form, Headers headers)
    : url_(std::move(url)), form_(std::move(form)), headers_(std::move(headers)) {
    if (form_) {
        body_ = form_->encoded();
    }
}

WebRequest::~WebRequest() {
    if (client_) {
        client_->cancel(*this);
    }
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url, Headers headers) {
    return std::make_shared<WebRequest>(Key{}, std::move(url), std::nullopt, std::move(headers));
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, WebForm form, Headers headers) {
    return std::make_shared<WebRequest>(Key{}, std::move(url), std::move(form), std::move(headers));
}

void WebRequest::send() {
    if (sent_) {
        return;
    }
    sent_ = true;
    client_ = WebClient::current();
    client_->start(shared_from_this());
}

void WebRequest::abort() {
    if (done_) {
        return;
    }
    if (std::shared_ptr<WebClient> client = std::exchange(client_, nullptr)) {
        client->cancel(*this);
    }
    // Marks even an unsent request as sent, so that a later send() cannot start it after the
    // abort.
    sent_ = true;
    done_ = true;
    responseCode_ = 0;
    text_.clear();
    error_ = kAbortedError;
}

void WebRequest::complete(long status, std::string body, std::string transportError) {
    if (done_) {
        return;
    }
    // Cleared so that the destructor does not cancel a transfer that has already ended.
    client_.reset();
    done_ = true;
    if (transportError.empty() && body.size() > maxResponseBytes_) {
        // A client that could not stop the transfer early still hands over no oversized body.
        transportError = kResponseTooLargeError;
        body.clear();
        status = 0;
    }
    responseCode_ = status;
    text_ = std::move(body);
    // A transport error wins over the status: a 404 without one gives "HTTP status 404" and still
    // keeps its body in text_.
    if (!transportError.empty()) {
        error_ = std::move(transportError);
    } else if (status >= 400) {
        error_ = "HTTP status " + std::to_string(status);
    } else if (status >= 300 && status < 400 && maxRedirects_ == 0) {
        error_ = "HTTP status " + std::to_string(status) + ": redirects are not followed";
    }
}

}  // namespace engine
