// The JSON text of the session cache under its size cap, joined from the JSON text of each session:
// the oldest sessions are left out, their sizes subtracted, while the text is over the cap. A caller
// that keeps each session's text (and its size) beside the session joins them without serialising
// the cache again. Sizes are UTF-16 bytes (twice the UTF-16 code units), counted on the UTF-8 text.
#pragma once

#include "platform/core/BixApp.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vorsa::Framework::Managers {

class SessionsCacheText {
  public:
    struct Result {
        std::size_t droppedSessions{0};           // oldest sessions left out of the text
        std::vector<std::int64_t> sizeAfterDrop;  // the text's size after each drop, in bytes
        std::int64_t size{0};                     // the final text's size, in bytes
    };

    // One session's JSON text and its size.
    struct SessionText {
        std::string json;
        std::int64_t bytes{0};
    };
    static SessionText Of(const BixApp::GameSessionData& session);

    // Replaces out with the JSON text of cache, leaving out the oldest sessions while the text's
    // size is greater than limitBytes (all of them if need be). The text equals
    // VorsaSerialization::ToJson of the cache without the dropped sessions.
    static Result Write(const BixApp::ReportSessionsData& cache, std::int64_t limitBytes, std::string& out) {
        return Write(std::span(cache.game_sessions), limitBytes, out);
    }
    // The same for a cache of these sessions, oldest first.
    static Result Write(std::span<const BixApp::GameSessionData> sessions, std::int64_t limitBytes,
                        std::string& out);
    // The same for the sessions whose texts these are, oldest first.
    static Result Write(std::span<const SessionText> sessions, std::int64_t limitBytes, std::string& out);

    // The size in bytes of UTF-8 text encoded as UTF-16: two per code unit, four for characters
    // beyond the Basic Multilingual Plane. The text must be valid UTF-8 (the JSON writer's is).
    static std::int64_t Utf16Bytes(std::string_view utf8);
};

}  // namespace Vorsa::Framework::Managers
