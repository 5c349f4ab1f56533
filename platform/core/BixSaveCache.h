// The session cache and the game save of the current player, on the device. Closed sessions are kept
// in "/sessionsCache_<id>.db" under a size cap and sent in one report when a logged-in player is
// online; the game's saved text is kept in "/gameSave_<id>.db". Both are loaded on first use, held in
// memory and written through on every change. Memory changes at once; the files are written off the
// frame by an in-order writer (FileSnapshotWriter) whose outcomes come back in the services stage of
// a frame (a failed write is logged there and tried again later), and a read of either file waits for
// the writes asked for it first. The component only runs the sending task.
// Works with BixApp (records, current player, report request), BixComunications (connection test)
// and BixAppUI (access icon).
#pragma once

#include "engine/core/Task.h"
#include "framework/utils/VorsaMonoSingleton.h"
#include "platform/core/BixApp.h"
#include "platform/core/FileSnapshotWriter.h"
#include "platform/core/SessionsCacheText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::Managers {

class BixSaveCache : public Utils::VorsaMonoSingleton<BixSaveCache> {
  public:
    static constexpr std::int64_t CACHE_SIZE_1MB = 1048576;
    static constexpr std::int64_t CACHE_SIZE_5MB = 5242880;
    static constexpr std::int64_t CACHE_SIZE_10MB = 10485760;
    static constexpr std::int64_t CACHE_SIZE_20MB = 20971520;
    static constexpr std::int64_t CACHE_SIZE_50MB = 52428800;
    static constexpr std::int64_t CACHE_SIZE_100MB = 104857600;
    // The size cap in force, in UTF-16 bytes of the cache's JSON text.
    static constexpr std::int64_t CACHE_SIZE_LIMIT = CACHE_SIZE_10MB;

    // ---- session cache ----
    // "/sessionsCache_" + the current player's id (in its file-name form) + ".db".
    static std::string cacheFileName();
    // The current player's cache, loaded from its file on first use.
    static const BixApp::ReportSessionsData& sessionsCache();
    // Adds a closed session to the current player's cache and writes it under the cap.
    static void SaveGameSession(BixApp::GameSessionData gameSession);
    // Moves the default player's cached sessions to userID's cache and adopts the default game save.
    static void ClaimDefaultUserSessions(const std::string& userID);
    // Starts sending the cache: connection test, then the report.
    static void FlushCache();
    // Deletes the current player's cache and game-save files and forgets both.
    static void ClearCache();

    // ---- game save ----
    // "/gameSave_" + the current player's id (in its file-name form) + ".db".
    static std::string gameSaveFileName();
    // The current player's game save, looked for in its file until one is found; none without one.
    static const std::optional<BixApp::GameData>& gameSaveData();
    // Makes gameData the game save and writes it to the current player's game-save file.
    static void SaveGameData(BixApp::GameData gameData);

    // Writes again, from memory, the session cache and the game save whose last write failed, and
    // waits until every write asked for has landed; the platform manager calls it at quit. Each
    // later write of either retries the other too.
    static void WritePending();
    // Waits until every write asked for has landed and takes their outcomes back (failed writes are
    // logged and marked for another try), as the next frame's services stage would.
    static void Flush();
    // How the files are written from now on (a test may choose the deferred writer, whose writes
    // land only in a frame's services stage or a Flush); what was asked for before is flushed first.
    static void UseWriter(FileSnapshotWriter::Mode mode);

    // Keeps a cache component made on demand across scene loads, so a send is not cut short.
    void Init() override;
    // Completes the pending writes before the run ends.
    void OnAppQuit() override;

    // Flushes the writer and forgets everything held in memory, so that a test or tool can start a
    // new run in the process.
    static void ResetRunState();

  private:
    // The sessions one report carried: the cache they came from and the number after the last.
    struct SentSessions {
        std::string cacheFile;
        std::uint64_t endNumber{0};
    };

    // Everything one run holds, so that a reset is one assignment.
    struct RunState {
        std::optional<BixApp::ReportSessionsData> sessionsCache;
        std::string sessionsCacheFile;        // the file the cache in memory belongs to
        std::uint64_t firstSessionNumber{0};  // number of game_sessions[0]
        std::uint64_t nextSessionNumber{0};   // number of the next session to arrive
        // The JSON text of each session in the cache in memory, in step with its game_sessions, so
        // that a write or a report joins texts instead of serialising the whole cache again.
        std::vector<SessionsCacheText::SessionText> sessionTexts;
        std::optional<BixApp::GameData> gameSaveData;
        std::string gameSaveFile;  // the file the save in memory belongs to
        // Set while the file lags behind memory because its last write failed.
        bool sessionsUnwritten{false};
        bool gameSaveUnwritten{false};
        // The last job asked for the file of each: its outcome tells whether the file holds memory.
        FileSnapshotWriter::Ticket sessionsTicket{0};
        FileSnapshotWriter::Ticket gameSaveTicket{0};
#ifdef __EMSCRIPTEN__
        FileSnapshotWriter::Mode writerMode{FileSnapshotWriter::Mode::Deferred};  // no threads
#else
        FileSnapshotWriter::Mode writerMode{FileSnapshotWriter::Mode::Thread};
#endif
        std::unique_ptr<FileSnapshotWriter> writer;  // made on the first write
        // Lives as long as the services hook that takes the writer's outcomes in the engine's
        // frames; expired when that engine is gone, so the next engine gets a hook of its own.
        std::weak_ptr<void> frameHook;
    };

    static BixApp::ReportSessionsData& LoadedSessionsCache();
    static void LoadSessionsCache();
    // The sessions cache under the cap, the oldest sessions it leaves out taken out of memory too.
    static void WriteSessionsCache();
    static void DropOldestSessions(const SessionsCacheText::Result& written);
    // Writes text as the sessions cache and waits for it to land; true when it did.
    static bool WriteSessionsCacheAndWait(std::string text);
    static void WriteGameSave();
    static FileSnapshotWriter& Writer();
    // Takes back the outcomes of the writes that have landed: their log lines and whether the file
    // of the cache or the save in memory lags behind it.
    static void TakeFinishedWrites();
    // Waits for the writes asked for a file of the data directory before it is read.
    static void SettleFile(const std::string& name);
    static std::optional<BixApp::ReportSessionsData> GetCachedDefaultUserSessions();
    static std::optional<BixApp::GameData> LoadDefaultUserGameSave();
    static void LoadGameData();
    static engine::Task SendCache();
    static void ReportSessionsDelegate(std::optional<BixApp::ReportSessionsResultData> answer,
                                       const SentSessions& sent);

    static RunState run_;
};

}  // namespace Vorsa::Framework::Managers
