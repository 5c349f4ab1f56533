// fetch() transfers kept in a JavaScript table by number; the C++ side starts them, asks for the
// finished ones once per frame and copies their status, body and error text out.
#include "engine/net/FetchWebClient.h"

#include "engine/net/WebRequest.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

// clang-format off
EM_JS(int, sumas_fetch_start, (const char* url, const char* method, const char* headers, const char* body,
                               int bodyLength, int followRedirects, double connectMs, double stallMs), {
    const table = Module.sumasFetches || (Module.sumasFetches = { next: 1, transfers: new Map() });
    const id = table.next++;
    const transfer = { done: false, status: 0, body: new Uint8Array(0), error: "", controller: new AbortController(), timer: 0 };
    table.transfers.set(id, transfer);
    const lines = UTF8ToString(headers).split("\n");
    const headerList = [];
    for (let i = 0; i + 1 < lines.length; i += 2) headerList.push([lines[i], lines[i + 1]]);
    const init = { method: UTF8ToString(method), headers: headerList, redirect: followRedirects ? "follow" : "error",
                   signal: transfer.controller.signal, cache: "no-store", credentials: "same-origin" };
    if (body) init.body = HEAPU8.slice(body, body + bodyLength);
    let limitText = "";
    const limit = (ms, what) => {
        clearTimeout(transfer.timer);
        transfer.timer = setTimeout(() => { limitText = what; transfer.controller.abort(); }, ms);
    };
    const finish = (status, bytes, error) => {
        clearTimeout(transfer.timer);
        if (transfer.done) return;
        transfer.done = true;
        transfer.status = status;
        transfer.body = bytes;
        transfer.error = error;
    };
    limit(connectMs, "Connection timed out");
    fetch(UTF8ToString(url), init).then(async (response) => {
        limit(stallMs, "Transfer stalled");
        const chunks = [];
        let size = 0;
        if (response.body) {
            // The body is read chunk by chunk so that each arrival can restart the stall timer. An
            // answer without a body skips this and finishes with zero bytes.
            const reader = response.body.getReader();
            for (;;) {
                const part = await reader.read();
                if (part.done) break;
                chunks.push(part.value);
                size += part.value.length;
                // Replaces the running timer, so the limit covers the gap between chunks and not
                // the whole transfer: with a 10 s limit, chunks 8 s apart can go on for minutes.
                limit(stallMs, "Transfer stalled");
            }
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
        finish(response.status, bytes, "");
    }).catch((e) => {
        // fetch() names no reason for a refused redirect or a failed connection: both are a
        // TypeError, so the text says which policy the request ran under.
        const why = limitText || (followRedirects ? "Network error" : "Network error or redirect not followed");
        finish(0, new Uint8Array(0), why + ": " + (e && e.message ? e.message : String(e)));
    });
    return id;
});

// Gives 1 for failed and timed-out transfers too, as they also end in finish(); an unknown number
// gives 0.
EM_JS(int, sumas_fetch_done, (int id), {
    const transfer = Module.sumasFetches.transfers.get(id);
    return transfer && transfer.done ? 1 : 0;
});

// Like the body and error readers below, this needs a number still in the table, so call them
// before sumas_fetch_close. The status is 0 when the transfer failed.
EM_JS(double, sumas_fetch_status, (int id), {
    return Module.sumasFetches.transfers.get(id).status;
});

EM_JS(int, sumas_fetch_body_length, (int id), {
    return Module.sumasFetches.transfers.get(id).body.length;
});

// Writes the body's bytes with no terminator; the caller must provide at least
// sumas_fetch_body_length bytes at the target.
EM_JS(void, sumas_fetch_copy_body, (int id, char* into), {
    HEAPU8.set(Module.sumasFetches.transfers.get(id).body, into);
});

// Counts UTF-8 bytes without the terminator. JavaScript's own length counts UTF-16 units and would
// be too small for non-ASCII text: "é" is one unit but two bytes.
EM_JS(int, sumas_fetch_error_length, (int id), {
    return lengthBytesUTF8(Module.sumasFetches.transfers.get(id).error);
});

// The capacity includes the terminating zero that stringToUTF8 writes, so it must be one more than
// the error length or the last character is cut.
EM_JS(void, sumas_fetch_copy_error, (int id, char* into, int capacity), {
    stringToUTF8(Module.sumasFetches.transfers.get(id).error, into, capacity);
});

// Forgets a transfer; one still running is aborted, so the browser stops it too.
EM_JS(void, sumas_fetch_close, (int id), {
    const table = Module.sumasFetches;
    const transfer = table && table.transfers.get(id);
    if (!transfer) return;
    clearTimeout(transfer.timer);
    if (!transfer.done) { transfer.done = true; transfer.controller.abort(); }
    table.transfers.delete(id);
});
// clang-format on

namespace engine {

// Aborts whatever is still running in the browser; the requests themselves are not completed.
FetchWebClient::~FetchWebClient() {
    for (const auto& [request, id] : transfers_) {
        sumas_fetch_close(id);
    }
}

// Packs the headers as alternating name and value lines for the JavaScript side. One header "A: b"
// becomes "A\nb\n", which splits into three pieces; the loop there takes pairs and ignores the
// empty last piece.
void FetchWebClient::start(const std::shared_ptr<WebRequest>& request) {
    std::string headers;
    bool hasContentType = false;
    for (const auto& [name, value] : request->headers()) {
        headers += name + "\n" + value + "\n";
        // The length test must come first: std::equal reads as many characters from the literal as
        // the name has, and "content-type" has 12. Only the name's side is lowered, as the literal
        // is already lower case.
        if (name.size() == 12 && std::equal(name.begin(), name.end(), "content-type", [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            })) {
            hasContentType = true;
        }
    }
    if (request->isPost() && !hasContentType) {
        // The desktop client sends forms with this type; fetch() alone would call a text body plain.
        headers += "Content-Type\napplication/x-www-form-urlencoded\n";
    }
    const std::string& body = request->body();
    // The JavaScript side decodes the strings and copies the body during this call, so these
    // pointers need not stay valid afterwards. A null body marks a GET, and the length passed with
    // it is then ignored.
    const int id = sumas_fetch_start(request->url().c_str(), request->isPost() ? "POST" : "GET",
                                     headers.c_str(), request->isPost() ? body.data() : nullptr,
                                     static_cast<int>(body.size()), request->maxRedirects() > 0 ? 1 : 0,
                                     static_cast<double>(request->connectTimeoutSeconds()) * 1000.0,
                                     static_cast<double>(request->stallTimeoutSeconds()) * 1000.0);
    // Two indexes of the same transfer: cancel() looks it up by request, poll() by number. Both
    // must be updated together. The second holds the request weakly, so a running transfer does
    // not keep it alive.
    transfers_[request.get()] = id;
    requests_[id] = request;
}

// Does nothing for a request that is not in flight, such as one poll() has already completed.
void FetchWebClient::cancel(WebRequest& request) {
    const auto found = transfers_.find(&request);
    if (found == transfers_.end()) {
        return;
    }
    sumas_fetch_close(found->second);
    requests_.erase(found->second);
    // Erased last because the two lines above still read the number through this iterator.
    transfers_.erase(found);
}

// Gathers the finished numbers before completing any, since a completion may cancel or start
// requests and so change requests_, which would break a loop running over it.
void FetchWebClient::poll() {
    std::vector<int> finished;
    for (const auto& [id, request] : requests_) {
        if (sumas_fetch_done(id)) {
            finished.push_back(id);
        }
    }
    for (const int id : finished) {
        const auto found = requests_.find(id);
        if (found == requests_.end()) {
            continue;  // cancelled by an earlier completion in this poll
        }
        const long status = static_cast<long>(sumas_fetch_status(id));
        std::string body(static_cast<std::size_t>(sumas_fetch_body_length(id)), '\0');
        if (!body.empty()) {
            sumas_fetch_copy_body(id, body.data());
        }
        // One extra byte takes the terminator and is dropped again below: a 13-byte message uses a
        // buffer of 14 and ends as a string of 13.
        std::string error(static_cast<std::size_t>(sumas_fetch_error_length(id)) + 1, '\0');
        sumas_fetch_copy_error(id, error.data(), static_cast<int>(error.size()));
        error.pop_back();
        // Closed only now that status, body and error are copied out, as closing removes the table
        // entry they are read from.
        sumas_fetch_close(id);
        std::shared_ptr<WebRequest> request = found->second.lock();
        // Both maps forget the transfer before complete() runs, so a completion that cancels this
        // request finds nothing, and one that starts it again does not have its new entry erased.
        requests_.erase(found);
        if (request) {
            transfers_.erase(request.get());
            request->complete(status, std::move(body), std::move(error));
        } else {
            // With the request gone there is no pointer to look up, so the entry is found by its
            // number.
            std::erase_if(transfers_, [id](const auto& entry) { return entry.second == id; });
        }
    }
}

}  // namespace engine
