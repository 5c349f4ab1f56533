// Loading, capped writing, claiming and sending of the session cache, and the game save.
#include "platform/core/BixSaveCache.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixComunications.h"
#include "platform/core/PlatformFiles.h"
#include "platform/core/SessionsCacheText.h"
#include "platform/ui/BixAppUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Vorsa::Framework::Managers {
namespace {

using Utils::VorsaSerialization;

const char* const kDefaultCacheFile = "/sessionsCache_0.db";
const char* const kDefaultGameSaveFile = "/gameSave_0.db";

// Reads a record file: the record, or none when the file is empty, missing or unreadable; an
// unreadable file, or one that parses but is not its record, is moved aside, and the error logged in
// debug mode.
template <class T>
std::optional<T> ReadRecordFile(const std::string& name) {
    const std::optional<std::string> text = PlatformFiles::Read(name);
    if (!text) {
        PlatformFiles::MoveAside(name, "cannot be read");
        return std::nullopt;
    }
    Utils::JsonReadResult<T> result =
        VorsaSerialization::FromJson<T>(*text, VorsaSerialization::Shape::Strict);
    if (result.isError()) {
        if (BixApp::DebugEnabled()) {
            engine::Log::error(result.error());
        }
        PlatformFiles::MoveAside(name, result.error());
        return std::nullopt;
    }
    return std::move(result).record();
}

void LogCacheReduced(std::int64_t sizeBytes) {
    engine::Log::info(
        fmt::format("Cache size reduced by removing oldest game session, current size is :{:.2f} MB.",
                    static_cast<double>(sizeBytes) / 1048576.0));
}

}  // namespace

// ---- session cache ----

std::string BixSaveCache::cacheFileName() {
    return "/sessionsCache_" + PlatformFiles::FileNameId(BixApp::playerData().id) + ".db";
}

const BixApp::ReportSessionsData& BixSaveCache::sessionsCache() {
    return LoadedSessionsCache();
}

BixApp::ReportSessionsData& BixSaveCache::LoadedSessionsCache() {
    // The cache in memory belongs to the player it was loaded for; another player's is loaded anew,
    // once what only memory holds has had one more try at its file.
    if (!sessionsCache_ || sessionsCacheFile_ != cacheFileName()) {
        if (sessionsCache_ && sessionsUnwritten_) {
            WriteSessionsCache();
        }
        LoadSessionsCache();
    }
    return *sessionsCache_;
}

void BixSaveCache::LoadSessionsCache() {
    const std::string file = cacheFileName();
    sessionsCache_ = BixApp::ReportSessionsData{};
    sessionTexts_.clear();
    sessionsCacheFile_ = file;
    sessionsUnwritten_ = false;
    firstSessionNumber_ = nextSessionNumber_;
    if (!PlatformFiles::Exists(file)) {
        if (BixApp::DebugEnabled()) {
            engine::Log::info("No cache found, creating a new one.");
        }
        return;
    }
    std::optional<BixApp::ReportSessionsData> loaded = ReadRecordFile<BixApp::ReportSessionsData>(file);
    if (!loaded) {
        return;
    }
    sessionsCache_ = std::move(*loaded);
    sessionTexts_.reserve(sessionsCache_->game_sessions.size());
    for (const BixApp::GameSessionData& session : sessionsCache_->game_sessions) {
        sessionTexts_.push_back(SessionsCacheText::Of(session));
    }
    nextSessionNumber_ += sessionsCache_->game_sessions.size();
    if (BixApp::DebugEnabled()) {
        engine::Log::info("Sessions cache found with: " +
                          std::to_string(sessionsCache_->game_sessions.size()) + " sessions");
    }
}

bool BixSaveCache::WriteSessionsCache() {
    std::vector<BixApp::GameSessionData>& sessions = sessionsCache_->game_sessions;
    std::string text;
    const SessionsCacheText::Result result = SessionsCacheText::Write(
        std::span<const SessionsCacheText::SessionText>(sessionTexts_), CACHE_SIZE_LIMIT, text);
    // Memory follows the file only once the file is written: a failed write changes neither, and
    // the next write (or the quit) tries again from memory.
    if (!PlatformFiles::Write(sessionsCacheFile_, text)) {
        sessionsUnwritten_ = true;
        return false;
    }
    sessionsUnwritten_ = false;
    if (BixApp::DebugEnabled()) {
        std::for_each(result.sizeAfterDrop.begin(), result.sizeAfterDrop.end(), LogCacheReduced);
    }
    const auto dropped = static_cast<std::ptrdiff_t>(result.droppedSessions);
    sessions.erase(sessions.begin(), sessions.begin() + dropped);
    sessionTexts_.erase(sessionTexts_.begin(), sessionTexts_.begin() + dropped);
    firstSessionNumber_ += result.droppedSessions;
    return true;
}

void BixSaveCache::SaveGameSession(BixApp::GameSessionData gameSession) {
    if (gameSaveUnwritten_) {
        WriteGameSave();
    }
    SessionsCacheText::SessionText text = SessionsCacheText::Of(gameSession);
    LoadedSessionsCache().game_sessions.push_back(std::move(gameSession));
    sessionTexts_.push_back(std::move(text));
    ++nextSessionNumber_;
    WriteSessionsCache();
}

std::optional<BixApp::ReportSessionsData> BixSaveCache::GetCachedDefaultUserSessions() {
    return ReadRecordFile<BixApp::ReportSessionsData>(kDefaultCacheFile);
}

std::optional<BixApp::GameData> BixSaveCache::LoadDefaultUserGameSave() {
    if (!PlatformFiles::Exists(kDefaultGameSaveFile)) {
        return std::nullopt;
    }
    return ReadRecordFile<BixApp::GameData>(kDefaultGameSaveFile);
}

void BixSaveCache::ClaimDefaultUserSessions(const std::string& userID) {
    if (!PlatformFiles::Exists(kDefaultCacheFile)) {
        return;
    }
    if (cacheFileName() == kDefaultCacheFile) {
        engine::Log::warning("The default player cannot claim its own sessions");
        return;
    }
    // An unreadable default cache has been moved aside by the read: there is nothing to claim.
    std::optional<BixApp::ReportSessionsData> claimed = GetCachedDefaultUserSessions();
    if (claimed && !claimed->game_sessions.empty()) {
        BixApp::ReportSessionsData& cache = LoadedSessionsCache();
        const std::size_t before = cache.game_sessions.size();
        for (BixApp::GameSessionData& session : claimed->game_sessions) {
            session.player_id = userID;
            sessionTexts_.push_back(SessionsCacheText::Of(session));
            cache.game_sessions.push_back(std::move(session));
        }
        if (!WriteSessionsCache()) {
            // The default player's file stays for a later claim; memory goes back to what the
            // player's file holds, and the claimed sessions are not counted.
            cache.game_sessions.resize(before);
            sessionTexts_.resize(before);
            return;
        }
        // Only sessions that reached the file are numbered, so that a report counts no phantom.
        nextSessionNumber_ += claimed->game_sessions.size();
    }
    PlatformFiles::Delete(kDefaultCacheFile);
    if (std::optional<BixApp::GameData> save = LoadDefaultUserGameSave()) {
        if (gameSaveData_ && gameSaveUnwritten_) {
            WriteGameSave();  // the save it replaces in memory has its last try first
        }
        gameSaveUnwritten_ = false;
        gameSaveData_ = std::move(*save);
        gameSaveFile_ = gameSaveFileName();
    }
}

void BixSaveCache::Init() {
    if (object().parent() == nullptr) {
        engine::Engine::current().keepAcrossLoads(&object());
    }
}

void BixSaveCache::FlushCache() {
    if (BixSaveCache* component = Instance()) {
        component->startTask(SendCache());
    }
}

engine::Task BixSaveCache::SendCache() {
    UI::BixAppUI::SetAccessIconOfRoot(true);
    std::shared_ptr<engine::WebRequest> connectionTest = BixComunications::StartConnectionTest();
    co_await engine::waitFor(connectionTest);
    if (connectionTest->failed()) {
        UI::BixAppUI::SetAccessIconOfRoot(false);
        co_return;
    }
    LoadedSessionsCache();
    // All the sessions in memory, with no cap: the report is the cache as it stands.
    std::string text;
    const SessionsCacheText::Result all =
        SessionsCacheText::Write(std::span<const SessionsCacheText::SessionText>(sessionTexts_),
                                 std::numeric_limits<std::int64_t>::max(), text);
    const auto dataSize = static_cast<std::int32_t>(all.size);
    // The report carries exactly the sessions in memory now: its end is counted from them.
    SentSessions sent{sessionsCacheFile_, firstSessionNumber_ + sessionsCache_->game_sessions.size()};
    auto onAnswer = [sent](std::optional<BixApp::ReportSessionsResultData> answer, std::int32_t) {
        ReportSessionsDelegate(std::move(answer), sent);
    };
    BixApp::ReportSessions(std::move(text), onAnswer, dataSize);
}

void BixSaveCache::ReportSessionsDelegate(std::optional<BixApp::ReportSessionsResultData> answer,
                                          const SentSessions& sent) {
    UI::BixAppUI::SetAccessIconOfRoot(false);
    if (!answer || answer->s != static_cast<std::int32_t>(BixApp::EReportSessionsResult::Ok)) {
        return;
    }
    if (!sessionsCache_ || sessionsCacheFile_ != sent.cacheFile) {
        // The sessions sent are no longer the ones in memory (the cache was cleared or belongs to
        // another player now); whatever is on the device stays for a later report.
        return;
    }
    // Exactly the sessions the report carried go: those cached while it was in flight stay.
    std::vector<BixApp::GameSessionData>& sessions = sessionsCache_->game_sessions;
    const std::uint64_t carried =
        sent.endNumber > firstSessionNumber_ ? sent.endNumber - firstSessionNumber_ : 0;
    const std::size_t reported = static_cast<std::size_t>(std::min<std::uint64_t>(carried, sessions.size()));
    if (reported == sessions.size()) {
        if (PlatformFiles::Delete(sessionsCacheFile_)) {
            sessionsCache_.reset();
            sessionTexts_.clear();
        }
        return;
    }
    std::string text;
    SessionsCacheText::Write(std::span<const SessionsCacheText::SessionText>(sessionTexts_).subspan(reported),
                             CACHE_SIZE_LIMIT, text);
    if (PlatformFiles::Write(sessionsCacheFile_, text)) {
        sessions.erase(sessions.begin(), sessions.begin() + static_cast<std::ptrdiff_t>(reported));
        sessionTexts_.erase(sessionTexts_.begin(),
                            sessionTexts_.begin() + static_cast<std::ptrdiff_t>(reported));
        firstSessionNumber_ += reported;
    }
}

void BixSaveCache::ClearCache() {
    PlatformFiles::Delete(cacheFileName());
    PlatformFiles::Delete(gameSaveFileName());
    sessionsCache_.reset();
    sessionTexts_.clear();
    sessionsCacheFile_.clear();
    gameSaveData_.reset();
    gameSaveFile_.clear();
    sessionsUnwritten_ = false;
    gameSaveUnwritten_ = false;
}

// ---- game save ----

std::string BixSaveCache::gameSaveFileName() {
    return "/gameSave_" + PlatformFiles::FileNameId(BixApp::playerData().id) + ".db";
}

const std::optional<BixApp::GameData>& BixSaveCache::gameSaveData() {
    if (!gameSaveData_ || gameSaveFile_ != gameSaveFileName()) {
        LoadGameData();
    }
    return gameSaveData_;
}

void BixSaveCache::LoadGameData() {
    if (gameSaveData_ && gameSaveUnwritten_) {
        WriteGameSave();
    }
    gameSaveUnwritten_ = false;
    gameSaveFile_ = gameSaveFileName();
    gameSaveData_.reset();
    if (PlatformFiles::Exists(gameSaveFile_)) {
        gameSaveData_ = ReadRecordFile<BixApp::GameData>(gameSaveFile_);
    }
}

void BixSaveCache::SaveGameData(BixApp::GameData gameData) {
    if (sessionsUnwritten_ && sessionsCache_) {
        WriteSessionsCache();
    }
    if (gameSaveUnwritten_ && gameSaveData_ && gameSaveFile_ != gameSaveFileName()) {
        WriteGameSave();  // another player's save, which this one does not replace
    }
    gameSaveData_ = std::move(gameData);
    gameSaveFile_ = gameSaveFileName();
    WriteGameSave();
}

bool BixSaveCache::WriteGameSave() {
    gameSaveUnwritten_ = !PlatformFiles::Write(gameSaveFile_, VorsaSerialization::ToJson(*gameSaveData_));
    return !gameSaveUnwritten_;
}

void BixSaveCache::WritePending() {
    if (sessionsUnwritten_ && sessionsCache_) {
        WriteSessionsCache();
    }
    if (gameSaveUnwritten_ && gameSaveData_) {
        WriteGameSave();
    }
}

void BixSaveCache::ResetRunState() {
    sessionsCache_.reset();
    sessionTexts_.clear();
    sessionsCacheFile_.clear();
    firstSessionNumber_ = 0;
    nextSessionNumber_ = 0;
    gameSaveData_.reset();
    gameSaveFile_.clear();
    sessionsUnwritten_ = false;
    gameSaveUnwritten_ = false;
    instance.reset();
    applicationIsQuitting = false;
}

}  // namespace Vorsa::Framework::Managers
