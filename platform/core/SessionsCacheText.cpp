#include "platform/core/SessionsCacheText.h"

#include "framework/serialization/VorsaSerialization.h"

namespace Vorsa::Framework::Managers {
namespace {

constexpr std::string_view kPrefix = "{\"game_sessions\":[";
constexpr std::string_view kSuffix = "]}";

}  // namespace

std::int64_t SessionsCacheText::Utf16Bytes(std::string_view utf8) {
    // Every byte that starts a character is one code unit; a four-byte lead is a surrogate pair.
    std::int64_t units = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        units +=
            static_cast<std::int64_t>((c & 0xC0) != 0x80) + static_cast<std::int64_t>((c & 0xF8) == 0xF0);
    }
    return units * 2;
}

SessionsCacheText::Result SessionsCacheText::Write(std::span<const BixApp::GameSessionData> sessions,
                                                   std::int64_t limitBytes, std::string& out) {
    out.clear();
    out.append(kPrefix);
    std::vector<std::size_t> starts;  // where each session's object begins (after its comma)
    std::vector<std::int64_t> sessionBytes;
    starts.reserve(sessions.size());
    sessionBytes.reserve(sessions.size());
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        const std::size_t start = out.size();
        Utils::VorsaSerialization::ToJson(sessions[i], out);
        starts.push_back(start);
        sessionBytes.push_back(Utf16Bytes(std::string_view(out).substr(start)));
    }
    out.append(kSuffix);

    Result result;
    std::int64_t size = Utf16Bytes(kPrefix) + Utf16Bytes(kSuffix);
    for (const std::int64_t bytes : sessionBytes) {
        size += bytes;
    }
    size += sessions.empty() ? 0 : static_cast<std::int64_t>(sessions.size() - 1) * 2;  // the commas

    std::size_t dropped = 0;
    while (size > limitBytes && dropped < sessions.size()) {
        const bool othersRemain = dropped + 1 < sessions.size();
        size -= sessionBytes[dropped] + (othersRemain ? 2 : 0);
        ++dropped;
        result.sizeAfterDrop.push_back(size);
    }
    if (dropped > 0) {
        const std::size_t cutEnd = dropped < sessions.size() ? starts[dropped] : out.size() - kSuffix.size();
        out.erase(kPrefix.size(), cutEnd - kPrefix.size());
    }
    result.droppedSessions = dropped;
    result.size = size;
    return result;
}

}  // namespace Vorsa::Framework::Managers
