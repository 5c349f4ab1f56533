// The one shape of a request of the platform client to the web service. A BixRequest<Record> says it
// once: method and path, the record its reply is read into, the lines logged on the way, and what is
// handed over when no record can be read (nothing, the empty record, or the one kept in BixCache).
// BixExchange sends it through BixComunications, reads the reply with VorsaSerialization and, for
// most requests, hands the record to the caller's callback in a stepped task (Run); requests that
// do more around the wait use Send and Read in their own task.
#pragma once

#include "engine/core/Task.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "framework/delegates/SimpleDelegate.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixComunications.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vorsa::Framework::Managers {

// A line an exchange writes on its way; one with an empty text writes nothing.
struct BixLogLine {
    // Debug lines are written (as information) only while the platform manager's debug flag is set.
    enum class ELevel { Debug, Info, Warning };
    ELevel level{ELevel::Debug};
    std::string text{};

    // Writes the text followed by tail.
    void Write(std::string_view tail = {}) const;
};

enum class EBixMethod { Post, Get };

// What a request hands over when its reply gives no record.
enum class EUnreadReply {
    Nothing,      // none
    EmptyRecord,  // the record of defaults
    CachedRecord  // the record last stored under the request's cache key, else the empty one
};

// How an exchange ended.
enum class EReplyOutcome {
    Failed,      // the request failed (or, for a request judged by its text, the text was empty)
    Unreadable,  // the reply's text is not the record, or the request refuses the record
    Read         // the record was read
};

// One request of the client. Only method and path are needed; every other member has the default
// of a request that reads a successful reply, logs nothing and hands over nothing on failure.
template <class Record>
struct BixRequest {
    EBixMethod method{EBixMethod::Post};
    // Follows the base URL of the selected server.
    std::string path{};
    // True when the reply is judged by its text alone, whatever its status (a reply with an error
    // status that carries the record is read); an empty text then reads as Failed.
    bool judgedByText{false};
    // Refuses a record that was read but must not be taken (the reply is then Unreadable); none
    // accepts every record.
    bool (*accepts)(const Record&){nullptr};
    EUnreadReply unread{EUnreadReply::Nothing};
    // Where the text of a readable reply is kept in BixCache, and where CachedRecord reads from;
    // empty for a request whose replies are not kept.
    std::string cacheKey{};
    // How the lines about the cached record name it ("Using cached version for <name>.").
    std::string cacheName{};
    // Written when the request failed.
    BixLogLine failedLine{};
    // Written before a reply's text is read, followed by that text.
    BixLogLine receivedLine{};
    // Written when the reply is Unreadable.
    BixLogLine unreadableLine{};
    // Written when the record was read, before its text is kept.
    BixLogLine readLine{};
};

// A reply read: its outcome and the record to hand over (the one read, or the request's fallback).
template <class Record>
struct BixReply {
    EReplyOutcome outcome{EReplyOutcome::Failed};
    std::optional<Record> record{};
};

class BixExchange {
  public:
    // Starts the request with its form fields in order (a GET sends none); returns it running.
    template <class Record>
    static std::shared_ptr<engine::WebRequest> Send(const BixRequest<Record>& request,
                                                    BixComunications::PostFields fields = {}) {
        // Method and path are taken out first, so that the call does not depend on Record.
        const EBixMethod method = request.method;
        const std::string& path = request.path;
        return Start(method, path, std::move(fields));
    }
    // The same for a form already made (one with an already-encoded field, say); POST only.
    template <class Record>
    static std::shared_ptr<engine::WebRequest> SendForm(const BixRequest<Record>& request,
                                                        engine::WebForm form) {
        const std::string& path = request.path;
        return BixComunications::PostForm(path, std::move(form));
    }

    // Reads a finished request's reply as the request says: writes its lines, keeps a readable
    // reply's text under its cache key, and gives the fallback when no record can be read.
    template <class Record>
    static BixReply<Record> Read(const BixRequest<Record>& request, const engine::WebRequest& sent) {
        BixReply<Record> reply;
        reply.outcome = Judge(request, sent, reply.record);
        switch (reply.outcome) {
            case EReplyOutcome::Read:
                request.readLine.Write();
                if (!request.cacheKey.empty()) {
                    Keep(request.cacheKey, sent.text());
                }
                return reply;
            case EReplyOutcome::Failed:
                request.failedLine.Write();
                break;
            case EReplyOutcome::Unreadable:
                request.unreadableLine.Write();
                break;
        }
        reply.record = Fallback(request);
        return reply;
    }

    // Stepped task: sends the request, waits for it and hands the record read (or the fallback) to
    // the callback, which takes either std::optional<Record> or, for a request whose fallback is a
    // record, Record. An absent callback is skipped. Run it on one of the caller's components.
    template <class Record, class Callback>
    static engine::Task Run(BixRequest<Record> request, BixComunications::PostFields fields,
                            Callback callback) {
        std::shared_ptr<engine::WebRequest> sent = Send(request, std::move(fields));
        // clang-tidy takes the suspension for a use of every parameter, fields among them.
        // NOLINTNEXTLINE(bugprone-use-after-move)
        co_await engine::waitFor(sent);
        BixReply<Record> reply = Read(request, *sent);
        if (!callback) {
            co_return;
        }
        if constexpr (std::is_invocable_v<Callback&, std::optional<Record>>) {
            callback(std::move(reply.record));
        } else {
            callback(reply.record ? std::move(*reply.record) : Record{});
        }
    }

  private:
    template <class Record>
    static EReplyOutcome Judge(const BixRequest<Record>& request, const engine::WebRequest& sent,
                               std::optional<Record>& record) {
        if (sent.failed() && !request.judgedByText) {
            return EReplyOutcome::Failed;
        }
        request.receivedLine.Write(sent.text());
        auto result = Utils::VorsaSerialization::FromJson<Record>(sent.text());
        if (result.isNone() && request.judgedByText) {
            return EReplyOutcome::Failed;
        }
        if (!result.record() || (request.accepts && !request.accepts(*result.record()))) {
            return EReplyOutcome::Unreadable;
        }
        record = std::move(result).record();
        return EReplyOutcome::Read;
    }

    template <class Record>
    static std::optional<Record> Fallback(const BixRequest<Record>& request) {
        switch (request.unread) {
            case EUnreadReply::Nothing:
                return std::nullopt;
            case EUnreadReply::EmptyRecord:
                return Record{};
            case EUnreadReply::CachedRecord:
                break;
        }
        const std::string cached = Kept(request.cacheKey);
        if (!cached.empty()) {
            if (std::optional<Record> record = Utils::VorsaSerialization::FromJson<Record>(cached).record()) {
                CachedLine(ECachedLine::Used, request.cacheName);
                return record;
            }
            CachedLine(ECachedLine::Unreadable, request.cacheName);
        }
        CachedLine(ECachedLine::Empty, request.cacheName);
        return Record{};
    }

    enum class ECachedLine { Used, Unreadable, Empty };

    static std::shared_ptr<engine::WebRequest> Start(EBixMethod method, const std::string& path,
                                                     BixComunications::PostFields fields);
    // The text kept under key in BixCache, "" when none.
    static std::string Kept(const std::string& key);
    static void Keep(const std::string& key, const std::string& text);
    static void CachedLine(ECachedLine line, const std::string& name);
};

}  // namespace Vorsa::Framework::Managers
