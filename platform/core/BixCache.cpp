// The file is read with the shared JSON document reader and written with the shared JSON writer.
#include "platform/core/BixCache.h"

#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "platform/core/BixApp.h"
#include "platform/core/PlatformFiles.h"

#include <boost/json/serialize.hpp>

namespace Vorsa::Framework::Managers {

// Loads on first use, so callers need no set-up. LoadCache fills the optional before any of its
// returns, so the dereference always finds a map, even an empty one.
std::map<std::string, std::string, std::less<>>& BixCache::Map() {
    if (!state_.cacheDiactionary) {
        LoadCache();
    }
    return *state_.cacheDiactionary;
}

std::string BixCache::GetString(std::string_view key, std::string_view _default) {
    // The map's transparent std::less<> lets find take the string_view without building a
    // std::string.
    const auto& map = Map();
    auto found = map.find(key);
    return found == map.end() ? std::string(_default) : found->second;
}

void BixCache::SetString(std::string key, std::string value) {
    // Going through Map() loads the file before a first write; otherwise a later save would
    // replace the stored entries with the new one alone.
    Map().insert_or_assign(std::move(key), std::move(value));
}

void BixCache::Init() {
    LoadCache();
}

void BixCache::Teardown() {
    SaveCache();
    VorsaMonoSingleton<BixCache>::Teardown();
}

void BixCache::LoadCache() {
    // Set before the early returns: after a missing or rejected file the map is empty but present,
    // and Map() does not load again.
    state_.cacheDiactionary.emplace();
    if (!PlatformFiles::Exists(kCacheFile)) {
        if (BixApp::DebugEnabled()) {
            engine::Log::info("No cache found, creating a new one.");
        }
        return;
    }
    const std::optional<std::string> text = PlatformFiles::Read(kCacheFile);
    if (!text) {
        PlatformFiles::MoveAside(kCacheFile, "cannot be read");
        return;
    }
    const engine::json::JsonDocument document(*text);
    // An empty file counts as an empty cache: it is neither reported nor moved aside.
    if (document.status() == engine::json::JsonDocument::Status::Empty) {
        return;
    }
    // A key named twice leaves no way to tell which value was meant: the file is not the map.
    if (document.status() != engine::json::JsonDocument::Status::Value || !document.root().is_object() ||
        document.hasRepeatedMembers()) {
        // The parser's own message exists only for text that is not JSON. Otherwise the root
        // decides: {"a":"1","a":"2"} gives "a key is named twice", [1] gives "not a JSON object".
        const std::string error = document.status() == engine::json::JsonDocument::Status::NotJson
                                      ? document.error()
                                  : document.root().is_object() ? std::string("a key is named twice")
                                                                : std::string("not a JSON object");
        if (BixApp::DebugEnabled()) {
            engine::Log::error(error);
        }
        PlatformFiles::MoveAside(kCacheFile, error);
        return;
    }
    // With {"n":5} the map holds the text "5", and the next save writes {"n":"5"}.
    for (const auto& [key, value] : document.root().get_object()) {
        // A value that is not a string is kept as its JSON text rather than lost.
        state_.cacheDiactionary->insert_or_assign(std::string(key), value.is_string()
                                                                        ? std::string(value.get_string())
                                                                        : boost::json::serialize(value));
    }
    if (BixApp::DebugEnabled()) {
        engine::Log::info("Cache found!");
    }
}

void BixCache::SaveCache() {
    // A map that was never loaded leaves the file untouched, while a loaded empty one is written
    // as {}.
    if (!state_.cacheDiactionary) {
        return;
    }
    std::string text;
    engine::json::JsonWriter writer(text);
    writer.beginObject();
    for (const auto& [key, value] : *state_.cacheDiactionary) {
        writer.writeKey(key);
        writer.writeString(value);
    }
    writer.endObject();
    PlatformFiles::Write(kCacheFile, text);
}

void BixCache::ResetRunState() {
    // Drops unsaved entries too; the next Map() reads the file again.
    state_ = {};
    ResetRegistration();
}

}  // namespace Vorsa::Framework::Managers
