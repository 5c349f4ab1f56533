// Loading, capped writing, claiming and sending of the session cache, and the game save; their file
// writes go to the in-order writer, whose outcomes come back in the services stage of a frame.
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

// Lives as long as the services hook that one engine runs for the writer: when that engine goes, the
// writes its run asked for land (and their lines are written) before anything else begins.
struct WriterFrameHook {
    WriterFrameHook() = default;
    ~WriterFrameHook() { BixSaveCache::Flush(); }
    WriterFrameHook(const WriterFrameHook&) = delete;
    WriterFrameHook& operator=(const WriterFrameHook&) = delete;
};

void LogCacheReduced(std::int64_t sizeBytes) {
    engine::Log::info(
        fmt::format("Cache size reduced by removing oldest game session, current size is :{:.2f} MB.",
                    static_cast<double>(sizeBytes) / 1048576.0));
}

}  // namespace

BixSaveCache::RunState BixSaveCache::run_;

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
    if (!run_.sessionsCache || run_.sessionsCacheFile != cacheFileName()) {
        if (run_.sessionsCache) {
            SettleFile(run_.sessionsCacheFile);  // whether its last write landed
            if (run_.sessionsUnwritten) {
                WriteSessionsCache();
            }
        }
        LoadSessionsCache();
    }
    return *run_.sessionsCache;
}

void BixSaveCache::LoadSessionsCache() {
    const std::string file = cacheFileName();
    SettleFile(file);
    run_.sessionsCache = BixApp::ReportSessionsData{};
    run_.sessionTexts.clear();
    run_.sessionsCacheFile = file;
    run_.sessionsUnwritten = false;
    run_.sessionsTicket = 0;
    run_.firstSessionNumber = run_.nextSessionNumber;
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
    run_.sessionsCache = std::move(*loaded);
    run_.sessionTexts.reserve(run_.sessionsCache->game_sessions.size());
    for (const BixApp::GameSessionData& session : run_.sessionsCache->game_sessions) {
        run_.sessionTexts.push_back(SessionsCacheText::Of(session));
    }
    run_.nextSessionNumber += run_.sessionsCache->game_sessions.size();
    if (BixApp::DebugEnabled()) {
        engine::Log::info("Sessions cache found with: " +
                          std::to_string(run_.sessionsCache->game_sessions.size()) + " sessions");
    }
}

void BixSaveCache::WriteSessionsCache() {
    std::string text;
    const SessionsCacheText::Result result = SessionsCacheText::Write(
        std::span<const SessionsCacheText::SessionText>(run_.sessionTexts), CACHE_SIZE_LIMIT, text);
    // Memory holds what the file is to hold; when the write fails, the next write (or the quit)
    // tries again from memory.
    DropOldestSessions(result);
    run_.sessionsTicket = Writer().write(PlatformFiles::PathOf(run_.sessionsCacheFile), std::move(text));
    run_.sessionsUnwritten = false;
}

bool BixSaveCache::WriteSessionsCacheAndWait(std::string text) {
    FileSnapshotWriter& writer = Writer();
    run_.sessionsTicket = writer.write(PlatformFiles::PathOf(run_.sessionsCacheFile), std::move(text));
    run_.sessionsUnwritten = false;
    writer.waitFor(run_.sessionsTicket);
    TakeFinishedWrites();
    return !run_.sessionsUnwritten;
}

void BixSaveCache::DropOldestSessions(const SessionsCacheText::Result& written) {
    if (BixApp::DebugEnabled()) {
        std::for_each(written.sizeAfterDrop.begin(), written.sizeAfterDrop.end(), LogCacheReduced);
    }
    std::vector<BixApp::GameSessionData>& sessions = run_.sessionsCache->game_sessions;
    const auto dropped = static_cast<std::ptrdiff_t>(written.droppedSessions);
    sessions.erase(sessions.begin(), sessions.begin() + dropped);
    run_.sessionTexts.erase(run_.sessionTexts.begin(), run_.sessionTexts.begin() + dropped);
    run_.firstSessionNumber += written.droppedSessions;
}

void BixSaveCache::SaveGameSession(BixApp::GameSessionData gameSession) {
    if (run_.gameSaveUnwritten && run_.gameSaveData) {
        WriteGameSave();
    }
    SessionsCacheText::SessionText text = SessionsCacheText::Of(gameSession);
    LoadedSessionsCache().game_sessions.push_back(std::move(gameSession));
    run_.sessionTexts.push_back(std::move(text));
    ++run_.nextSessionNumber;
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
    // The default player's last writes land before its files are read, and the claim's own write
    // is waited for: the default file may only go once its sessions are in the player's file, and
    // the game's first load, right after the claim, reads the adopted save.
    Flush();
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
            run_.sessionTexts.push_back(SessionsCacheText::Of(session));
            cache.game_sessions.push_back(std::move(session));
        }
        std::string text;
        const SessionsCacheText::Result result = SessionsCacheText::Write(
            std::span<const SessionsCacheText::SessionText>(run_.sessionTexts), CACHE_SIZE_LIMIT, text);
        if (!WriteSessionsCacheAndWait(std::move(text))) {
            // The default player's file stays for a later claim; memory goes back to what the
            // player's file holds, and the claimed sessions are not counted.
            cache.game_sessions.resize(before);
            run_.sessionTexts.resize(before);
            return;
        }
        DropOldestSessions(result);
        // Only sessions that reached the file are numbered, so that a report counts no phantom.
        run_.nextSessionNumber += claimed->game_sessions.size();
    }
    PlatformFiles::Delete(kDefaultCacheFile);
    if (std::optional<BixApp::GameData> save = LoadDefaultUserGameSave()) {
        if (run_.gameSaveData && run_.gameSaveUnwritten) {
            WriteGameSave();  // the save it replaces in memory has its last try first
        }
        run_.gameSaveUnwritten = false;
        run_.gameSaveTicket = 0;
        run_.gameSaveData = std::move(*save);
        run_.gameSaveFile = gameSaveFileName();
    }
}

void BixSaveCache::Init() {
    if (object().parent() == nullptr) {
        engine::Engine::current().keepAcrossLoads(&object());
    }
}

void BixSaveCache::OnAppQuit() {
    WritePending();
    VorsaMonoSingleton<BixSaveCache>::OnAppQuit();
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
        SessionsCacheText::Write(std::span<const SessionsCacheText::SessionText>(run_.sessionTexts),
                                 std::numeric_limits<std::int64_t>::max(), text);
    const auto dataSize = static_cast<std::int32_t>(all.size);
    // The report carries exactly the sessions in memory now: its end is counted from them.
    SentSessions sent{run_.sessionsCacheFile,
                      run_.firstSessionNumber + run_.sessionsCache->game_sessions.size()};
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
    if (!run_.sessionsCache || run_.sessionsCacheFile != sent.cacheFile) {
        // The sessions sent are no longer the ones in memory (the cache was cleared or belongs to
        // another player now); whatever is on the device stays for a later report.
        return;
    }
    // Exactly the sessions the report carried go: those cached while it was in flight stay.
    std::vector<BixApp::GameSessionData>& sessions = run_.sessionsCache->game_sessions;
    const std::uint64_t carried =
        sent.endNumber > run_.firstSessionNumber ? sent.endNumber - run_.firstSessionNumber : 0;
    const std::size_t reported = static_cast<std::size_t>(std::min<std::uint64_t>(carried, sessions.size()));
    if (reported == sessions.size()) {
        // The delete goes after the writes asked for before it; the next use of the cache reads
        // the file only once it has run, and so starts empty.
        run_.sessionsTicket = Writer().remove(PlatformFiles::PathOf(run_.sessionsCacheFile));
        run_.sessionsUnwritten = false;
        run_.sessionsCache.reset();
        run_.sessionTexts.clear();
        return;
    }
    sessions.erase(sessions.begin(), sessions.begin() + static_cast<std::ptrdiff_t>(reported));
    run_.sessionTexts.erase(run_.sessionTexts.begin(),
                            run_.sessionTexts.begin() + static_cast<std::ptrdiff_t>(reported));
    run_.firstSessionNumber += reported;
    WriteSessionsCache();
}

void BixSaveCache::ClearCache() {
    FileSnapshotWriter& writer = Writer();
    writer.remove(PlatformFiles::PathOf(cacheFileName()));
    writer.remove(PlatformFiles::PathOf(gameSaveFileName()));
    run_.sessionsCache.reset();
    run_.sessionTexts.clear();
    run_.sessionsCacheFile.clear();
    run_.gameSaveData.reset();
    run_.gameSaveFile.clear();
    run_.sessionsUnwritten = false;
    run_.gameSaveUnwritten = false;
    run_.sessionsTicket = 0;
    run_.gameSaveTicket = 0;
}

// ---- game save ----

std::string BixSaveCache::gameSaveFileName() {
    return "/gameSave_" + PlatformFiles::FileNameId(BixApp::playerData().id) + ".db";
}

const std::optional<BixApp::GameData>& BixSaveCache::gameSaveData() {
    if (!run_.gameSaveData || run_.gameSaveFile != gameSaveFileName()) {
        LoadGameData();
    }
    return run_.gameSaveData;
}

void BixSaveCache::LoadGameData() {
    if (run_.gameSaveData) {
        SettleFile(run_.gameSaveFile);  // whether the last write of the save in memory landed
        if (run_.gameSaveUnwritten) {
            WriteGameSave();
        }
    }
    run_.gameSaveUnwritten = false;
    run_.gameSaveTicket = 0;
    run_.gameSaveFile = gameSaveFileName();
    run_.gameSaveData.reset();
    SettleFile(run_.gameSaveFile);
    if (PlatformFiles::Exists(run_.gameSaveFile)) {
        run_.gameSaveData = ReadRecordFile<BixApp::GameData>(run_.gameSaveFile);
    }
}

void BixSaveCache::SaveGameData(BixApp::GameData gameData) {
    if (run_.sessionsUnwritten && run_.sessionsCache) {
        WriteSessionsCache();
    }
    if (run_.gameSaveData && run_.gameSaveFile != gameSaveFileName()) {
        // Another player's save, which this one does not replace: tried again if its write failed.
        SettleFile(run_.gameSaveFile);
        if (run_.gameSaveUnwritten) {
            WriteGameSave();
        }
    }
    run_.gameSaveData = std::move(gameData);
    run_.gameSaveFile = gameSaveFileName();
    WriteGameSave();
}

void BixSaveCache::WriteGameSave() {
    run_.gameSaveTicket = Writer().write(PlatformFiles::PathOf(run_.gameSaveFile),
                                         VorsaSerialization::ToJson(*run_.gameSaveData));
    run_.gameSaveUnwritten = false;
}

// ---- the writer ----

FileSnapshotWriter& BixSaveCache::Writer() {
    if (!run_.writer) {
        run_.writer = std::make_unique<FileSnapshotWriter>(run_.writerMode);
    }
    if (run_.frameHook.expired()) {
        auto hook = std::make_shared<WriterFrameHook>();
        run_.frameHook = hook;
        engine::Engine::current().addHook(engine::FrameStage::Services, [hook] { TakeFinishedWrites(); });
    }
    return *run_.writer;
}

void BixSaveCache::TakeFinishedWrites() {
    if (!run_.writer) {
        return;
    }
    for (FileSnapshotWriter::Outcome& outcome : run_.writer->takeFinished()) {
        engine::Log::write(outcome.lines);
        if (outcome.ticket == run_.sessionsTicket) {
            run_.sessionsUnwritten = !outcome.done;
        }
        if (outcome.ticket == run_.gameSaveTicket) {
            run_.gameSaveUnwritten = !outcome.done;
        }
    }
}

void BixSaveCache::SettleFile(const std::string& name) {
    if (!run_.writer) {
        return;
    }
    run_.writer->waitForFile(PlatformFiles::PathOf(name));
    TakeFinishedWrites();
}

void BixSaveCache::Flush() {
    if (!run_.writer) {
        return;
    }
    run_.writer->waitAll();
    TakeFinishedWrites();
}

void BixSaveCache::WritePending() {
    Flush();  // what became of the writes asked for so far
    if (run_.sessionsUnwritten && run_.sessionsCache) {
        WriteSessionsCache();
    }
    if (run_.gameSaveUnwritten && run_.gameSaveData) {
        WriteGameSave();
    }
    Flush();
}

void BixSaveCache::UseWriter(FileSnapshotWriter::Mode mode) {
    Flush();
    run_.writer.reset();
    run_.writerMode = mode;
}

void BixSaveCache::ResetRunState() {
    Flush();
    run_ = RunState{};
    instance.reset();
    applicationIsQuitting = false;
}

}  // namespace Vorsa::Framework::Managers
