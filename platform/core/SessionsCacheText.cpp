/*
 * Builds the cache text in two stages: Of serialises and measures one session, then the
 * SessionText overload of Write decides by arithmetic how many leading sessions to drop and joins
 * the rest. The other overloads end in that one. The cap is compared in UTF-16 bytes, while the
 * buffer is reserved in UTF-8 bytes, so the two counts must stay apart.
 */
#include "platform/core/SessionsCacheText.h"

#include "framework/serialization/VorsaSerialization.h"

namespace Vorsa::Framework::Managers {
namespace {

// Must match what the serialiser writes around the sessions, field name and spacing included, or
// the joined text differs from ToJson.
constexpr std::string_view kPrefix = "{\"game_sessions\":[";
constexpr std::string_view kSuffix = "]}";

}  // namespace

std::int64_t SessionsCacheText::Utf16Bytes(std::string_view utf8) {
    // Every byte that starts a character is one code unit; a four-byte lead is a surrogate pair.
    std::int64_t units = 0;
    // "é" (C3 A9) counts one unit, so 2 bytes; F0 9F 98 80 counts two on its lead, so 4 bytes.
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        units +=
            static_cast<std::int64_t>((c & 0xC0) != 0x80) + static_cast<std::int64_t>((c & 0xF8) == 0xF0);
    }
    return units * 2;
}

SessionsCacheText::SessionText SessionsCacheText::Of(const BixApp::GameSessionData& session) {
    SessionText text;
    Utils::VorsaSerialization::ToJson(session, text.json);
    text.bytes = Utf16Bytes(text.json);
    return text;
}

SessionsCacheText::Result SessionsCacheText::Write(std::span<const BixApp::GameSessionData> sessions,
                                                   std::int64_t limitBytes, std::string& out) {
    std::vector<SessionText> texts;
    texts.reserve(sessions.size());
    for (const BixApp::GameSessionData& session : sessions) {
        texts.push_back(Of(session));
    }
    return Write(std::span<const SessionText>(texts), limitBytes, out);
}

SessionsCacheText::Result SessionsCacheText::Write(std::span<const SessionText> sessions,
                                                   std::int64_t limitBytes, std::string& out) {
    Result result;
    std::int64_t size = Utf16Bytes(kPrefix) + Utf16Bytes(kSuffix);
    for (const SessionText& session : sessions) {
        size += session.bytes;
    }
    // The empty case is tested first because size() - 1 is unsigned and would wrap.
    size += sessions.empty() ? 0 : static_cast<std::int64_t>(sessions.size() - 1) * 2;  // the commas

    std::size_t dropped = 0;
    // Sessions of 100, 60 and 40 bytes make 40 + 200 + 4 = 244; with a limit of 150, dropping the
    // first takes 102 and leaves 142. The last session has no comma to take. With all dropped, the
    // 40-byte wrapper remains even if the limit is smaller.
    while (size > limitBytes && dropped < sessions.size()) {
        const bool othersRemain = dropped + 1 < sessions.size();
        size -= sessions[dropped].bytes + (othersRemain ? 2 : 0);
        ++dropped;
        result.sizeAfterDrop.push_back(size);
    }
    result.droppedSessions = dropped;
    result.size = size;

    const std::span<const SessionText> kept = sessions.subspan(dropped);
    std::size_t length = kPrefix.size() + kSuffix.size() + (kept.empty() ? 0 : kept.size() - 1);
    for (const SessionText& session : kept) {
        length += session.json.size();
    }
    out.clear();
    out.reserve(length);
    out.append(kPrefix);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        out.append(kept[i].json);
    }
    out.append(kSuffix);
    return result;
}

}  // namespace Vorsa::Framework::Managers
