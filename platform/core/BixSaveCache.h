// The session cache and the game save of the current player, on the device. Closed sessions are kept
// in "/sessionsCache_<id>.db" under a size cap and sent in one report when a logged-in player is
// online; the game's saved text is kept in "/gameSave_<id>.db". Both are loaded on first use, held in
// memory and written through (atomically) on every change. The component only runs the sending task.
// Works with BixApp (records, current player, report request), BixComunications (connection test)
// and BixAppUI (access icon).
#pragma once

#include "engine/core/Task.h"
#include "framework/utils/VorsaMonoSingleton.h"
#include "platform/core/BixApp.h"
#include "platform/core/SessionsCacheText.h"

#include <cstddef>
#include <cstdint>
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

    // Writes again, from memory, the session cache and the game save whose last write failed; the
    // platform manager calls it at quit. Each later write of either retries the other too.
    static void WritePending();

    // Keeps a cache component made on demand across scene loads, so a send is not cut short.
    void Init() override;

    // Forgets everything held in memory, so that a test or tool can start a new run in the process.
    static void ResetRunState();

  private:
    // The sessions one report carried: the cache they came from and the number after the last.
    struct SentSessions {
        std::string cacheFile;
        std::uint64_t endNumber{0};
    };

    static BixApp::ReportSessionsData& LoadedSessionsCache();
    static void LoadSessionsCache();
    static bool WriteSessionsCache();
    static bool WriteGameSave();
    static std::optional<BixApp::ReportSessionsData> GetCachedDefaultUserSessions();
    static std::optional<BixApp::GameData> LoadDefaultUserGameSave();
    static void LoadGameData();
    static engine::Task SendCache();
    static void ReportSessionsDelegate(std::optional<BixApp::ReportSessionsResultData> answer,
                                       const SentSessions& sent);

    static inline std::optional<BixApp::ReportSessionsData> sessionsCache_;
    static inline std::string sessionsCacheFile_;         // the file the cache in memory belongs to
    static inline std::uint64_t firstSessionNumber_ = 0;  // number of game_sessions[0]
    static inline std::uint64_t nextSessionNumber_ = 0;   // number of the next session to arrive
    // The JSON text of each session in the cache in memory, in step with its game_sessions, so that a
    // write or a report joins texts instead of serialising the whole cache again.
    static inline std::vector<SessionsCacheText::SessionText> sessionTexts_;
    static inline std::optional<BixApp::GameData> gameSaveData_;
    static inline std::string gameSaveFile_;  // the file the save in memory belongs to
    // Set while the file lags behind memory because its last write failed.
    static inline bool sessionsUnwritten_ = false;
    static inline bool gameSaveUnwritten_ = false;
};

}  // namespace Vorsa::Framework::Managers
