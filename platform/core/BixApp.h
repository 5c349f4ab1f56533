// The platform manager: the current player, the open game session and its activity lines, the
// platform's records, initialisation, pause and resume, the game-data save and load, and the
// app-summary and session-report requests. A single component reached through Instance(), kept
// across scene loads; it works with BixSaveCache (session cache, game save), BixComunications
// (requests), BixDebug (overlay lines) and BixAppUI (the access icon).
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "framework/delegates/SimpleDelegate.h"
#include "framework/utils/VorsaMonoSingleton.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::Managers {

struct PlatformDateTime;

class BixApp : public Utils::VorsaMonoSingleton<BixApp> {
  public:
    // A player of the platform; these members, in this order, are what the web service sends.
    struct PlayerData {
        std::string id;        // "0" for the default player
        std::string username;  // "Default" for the default player
        std::string password;  // as sent by the web service; never set, logged or shown here
        std::string avatar;
        std::string edad;
        std::string status;

        PlayerData() = default;
        PlayerData(std::string id_, std::string username_)
            : id(std::move(id_)), username(std::move(username_)) {}
    };

    // The answer of the app-summary request.
    struct AppData {
        std::string id;
        std::string slug;
        std::string title;
        std::string brief;
        std::string imagename;
        std::string appstore;
        std::string googleplay;
        std::string windows_store;
        std::string apk;
        std::string icon;
        std::string ios_version;
        std::string android_version;
        std::string windows_version;
    };

    // The game's saved text with its date: the game-save file and the answer of "/game/loadgame".
    struct GameData {
        std::int32_t s{0};
        std::string m;
        std::string game_data;
        std::string date_end;

        GameData() = default;
        // A save made on the device: s 0 and m "".
        GameData(std::string serializedGameData, std::string dateEnd)
            : game_data(std::move(serializedGameData)), date_end(std::move(dateEnd)) {}
    };

    // One run of the game between initialisation (or a resume) and the next pause.
    struct GameSessionData {
        std::string player_id;
        std::int32_t game_id{0};
        std::vector<std::string> game_info;
        std::string game_data;
        std::string date_start;
        std::string date_end;
        std::string user_agent;

        // The session's saved data as a game save: its game_data and date_end, s 0, m "".
        GameData ToGameData() const { return GameData(game_data, date_end); }
    };

    // The sessions cache file's content and the session report's body, oldest session first.
    struct ReportSessionsData {
        std::vector<GameSessionData> game_sessions;
    };

    enum class EReportSessionsResult : std::int32_t { Ok = 1000, MissingParameters = 1001 };

    // The answer of the session report.
    struct ReportSessionsResultData {
        std::int32_t s{0};
        std::string m;
        std::int32_t processed{0};
        std::int32_t noprocessed{0};
        std::int32_t trophies{0};
    };

    // The platform client's version, shown on the log-in panel.
    static constexpr const char* VERSION_INFO = "v3.1";

    // Scene settings; their values when no scene sets them come from the settings
    // "platform.gameId" and "platform.debug" (both 0 / false unless configured).
    std::int32_t gameID{0};
    bool debug{false};
    std::string icon;  // the game's icon picture, a resource name

    BixApp();

    // ---- player ----
    // The current player; reading it when none is set makes the default player current.
    static const PlayerData& playerData();
    // Replaces the current player; none makes the next read create the default player again.
    static void SetPlayerData(std::optional<PlayerData> player);
    static const std::string& userName() { return playerData().username; }
    static const std::string& userAvatar() { return playerData().avatar; }
    static const std::string& userAge() { return playerData().edad; }
    // True when a player other than the default one is current.
    static bool IsLoggedIn() { return playerData().id != "0"; }

    // ---- state of the run ----
    // Set by Initialize; never cleared.
    static bool isInitialized() { return isInitialized_; }
    // Whether the platform client runs online.
    static inline bool internetAvailable = false;
    // The open (or last closed) game session; none before the first.
    static inline std::optional<GameSessionData> currentGameSesion;
    // The activity lines of the open session.
    static inline std::vector<std::string> gameInfoStrings;
    // True when a scene's manager has its debug flag set.
    static bool DebugEnabled();

    // ---- sessions ----
    // Opens a new game session for the current player, replacing the previous one.
    static void StartGameSession(std::int32_t gameID);
    // Adds an activity line to the open session.
    static void SetGameInfo(std::string gameInfoString);

    // ---- game data ----
    // Saves the game's text for the current player, dated now.
    static void SaveGameData(std::string serializedGameData);
    // Hands the current player's saved text (or none) to the callback, exactly once.
    static void LoadGameData(Delegates::SimpleDelegate<std::optional<std::string>> appGameLoadDelegate);

    // ---- requests ----
    // Sends a session report from a stepped task on the manager; the callback gets the answer (none
    // when it failed or cannot be read) and dataSize unchanged.
    static void ReportSessions(
        std::string serializedReportSessions,
        Delegates::SimpleDelegate<std::optional<ReportSessionsResultData>, std::int32_t>
            reportSessionsResultDelegate,
        std::int32_t dataSize);
    // Requests the summary of an app; the callback gets it, or none when the request failed.
    void GetAppInfo(std::int32_t appID, Delegates::SimpleDelegate<std::optional<AppData>> getAppInfoDelegate);

    // ---- lifecycle ----
    // Keeps the manager's object across scene loads and forgets the current game session.
    void Init() override;
    // Closes and caches an open session that holds play, claims the default player's sessions and sends the
    // cache (for a logged-in player), opens a game session and marks the platform client initialised.
    void Initialize(bool isInternetAvailable);
    // Closes and caches a session that no pause has closed, then marks the type as quitting.
    void OnAppQuit() override;

    // Forgets the state of the whole platform client's run (player, sessions, caches, registrations
    // and quit flags of its singletons), so that a test or tool can start a new run in the process.
    static void ResetRunState();

    // ---- start-up sequence (BixAppStartUp.cpp) ----
    // The manager placed in the platform's start scene runs the start-up when it starts; managers
    // made on demand by Instance() do not. A scene setting.
    bool startUpOnStart{false};
    // Goes on after the version check: the active-session panel when the platform reports a
    // signed-in account, else a connection test that leads to the log-in panel or the offline start.
    void StartUpdated();
    // Connected outcome of StartUpdated's connection test: online, the log-in panel.
    void InternetConnectionOKDelegate();
    // Unconnected outcome: offline, Initialize(false).
    void InternetConnectionFailedDelegate();
    // Stepped task: the version label, the splash, the connection test and the version check.
    engine::Task StartUp();
    // ---- end of start-up sequence ----

  protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onPause(bool pauseStatus) override;

  private:
    // "android", "ios" or "windows": the system name sent to the web service.
    static std::string OperativeSystem();
    // Closes the open session: its lines, system, saved data and end date.
    static void EndGameSession();
    // Closes the open session and adds it to the session cache.
    static void CloseAndCacheSession();
    static std::string DateTimeToPHPString(const PlatformDateTime& d);
    static PlatformDateTime PHPStringToDateTime(const std::string& phpString);
    // Moves the manager's object after its siblings when a scene has loaded.
    void OnLevelFinishedLoading(const engine::Scene& scene);

    static inline std::optional<PlayerData> playerData_;
    static inline bool isInitialized_ = false;
    static inline bool sessionOpen_ = false;       // opened and not closed since
    static inline bool anySessionOpened_ = false;  // lines before the first session join it
    int sceneLoadedSubscription_{0};
};

BOOST_DESCRIBE_STRUCT(BixApp::PlayerData, (), (id, username, password, avatar, edad, status))
BOOST_DESCRIBE_STRUCT(BixApp::AppData, (),
                      (id, slug, title, brief, imagename, appstore, googleplay, windows_store, apk, icon,
                       ios_version, android_version, windows_version))
BOOST_DESCRIBE_STRUCT(BixApp::GameData, (), (s, m, game_data, date_end))
BOOST_DESCRIBE_STRUCT(BixApp::GameSessionData, (),
                      (player_id, game_id, game_info, game_data, date_start, date_end, user_agent))
BOOST_DESCRIBE_STRUCT(BixApp::ReportSessionsData, (), (game_sessions))
BOOST_DESCRIBE_STRUCT(BixApp::ReportSessionsResultData, (), (s, m, processed, noprocessed, trophies))

}  // namespace Vorsa::Framework::Managers
