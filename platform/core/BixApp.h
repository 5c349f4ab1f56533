// The platform manager: the current player, the open game session and its activity lines, the
// platform's records, initialisation, pause and resume, the game-data save and load, and every request
// to the web service. A single component reached through Instance(), kept across scene loads; it works
// with BixSaveCache, BixComunications, BixCache, BixDebug and the panels of BixAppUI.
//
// Index: the class is declared here and implemented across several files; each [SECTION] below
// names the file that holds its definitions. Each record lists its members once, with BIX_RECORD
// (platform/core/BixRecord.h), which VorsaSerialization reads and writes; each request is declared
// once, as a BixRequest run by BixExchange (platform/core/BixExchange.h), in the file of its section.
//   Records of the platform                 declarations only
//   Player, state of the run, sessions,
//     game data, report and app summary     platform/core/BixApp.cpp
//   Records of the requests                 declarations only
//   Account requests                        platform/services/BixAppAccount.cpp
//   Password recovery                       platform/services/BixAppRecovery.cpp
//   Catalog requests                        platform/services/BixAppCatalog.cpp
//   Recommendations                         platform/services/BixAppRecommendations.cpp
//   Trophies                                platform/services/BixAppTrophies.cpp
//   Version check                           platform/core/BixAppVersion.cpp
//   Lifecycle                               platform/core/BixApp.cpp
//   Start-up sequence                       platform/core/BixAppStartUp.cpp
//   Scene callbacks and private members     platform/core/BixApp.cpp (onStart: BixAppStartUp.cpp)
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "framework/delegates/SimpleDelegate.h"
#include "framework/utils/VorsaMonoSingleton.h"
#include "platform/core/BixRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::Managers {

struct PlatformDateTime;

class BixApp : public Utils::VorsaMonoSingleton<BixApp> {
  public:
    // [SECTION] Records of the platform — declarations only
    // A player of the platform; these members, in this order, are what the web service sends.
    struct PlayerData {
        BIX_RECORD(PlayerData, (std::string, id),  // "0" for the default player
                   (std::string, username),        // "Default" for the default player
                   (std::string, password),  // as sent by the web service; never set, logged or shown here
                   (std::string, avatar), (std::string, edad), (std::string, status))

        PlayerData() = default;
        PlayerData(std::string id_, std::string username_)
            : id(std::move(id_)), username(std::move(username_)) {}
    };

    // The answer of the app-summary request.
    struct AppData {
        BIX_RECORD(AppData, (std::string, id), (std::string, slug), (std::string, title),
                   (std::string, brief), (std::string, imagename), (std::string, appstore),
                   (std::string, googleplay), (std::string, windows_store), (std::string, apk),
                   (std::string, icon), (std::string, ios_version), (std::string, android_version),
                   (std::string, windows_version))
    };

    // The game's saved text with its date: the game-save file and the answer of "/game/loadgame".
    struct GameData {
        BIX_RECORD(GameData, (std::int32_t, s, 0), (std::string, m), (std::string, game_data),
                   (std::string, date_end))

        GameData() = default;
        // A save made on the device: s 0 and m "".
        GameData(std::string serializedGameData, std::string dateEnd)
            : game_data(std::move(serializedGameData)), date_end(std::move(dateEnd)) {}
    };

    // One run of the game between initialisation (or a resume) and the next pause.
    struct GameSessionData {
        BIX_RECORD(GameSessionData, (std::string, player_id), (std::int32_t, game_id, 0),
                   (std::vector<std::string>, game_info), (std::string, game_data), (std::string, date_start),
                   (std::string, date_end), (std::string, user_agent))

        // The session's saved data as a game save: its game_data and date_end, s 0, m "".
        GameData ToGameData() const { return GameData(game_data, date_end); }
    };

    // The sessions cache file's content and the session report's body, oldest session first.
    struct ReportSessionsData {
        BIX_RECORD(ReportSessionsData, (std::vector<GameSessionData>, game_sessions))
    };

    enum class EReportSessionsResult : std::int32_t { Ok = 1000, MissingParameters = 1001 };

    // The answer of the session report.
    struct ReportSessionsResultData {
        BIX_RECORD(ReportSessionsResultData, (std::int32_t, s, 0), (std::string, m),
                   (std::int32_t, processed, 0), (std::int32_t, noprocessed, 0), (std::int32_t, trophies, 0))
    };

    // The platform client's version, shown on the log-in panel.
    static constexpr const char* VERSION_INFO = "v3.1";

    // [SECTION] Player, state of the run, sessions, game data, report and app summary —
    // platform/core/BixApp.cpp
    // Scene settings; their values when no scene sets them come from the settings
    // "platform.gameId" and "platform.debug" (both 0 / false unless configured).
    std::int32_t gameID{0};
    bool debug{false};
    std::string icon;  // the game's icon picture, a resource name

    BixApp();

    // Player
    // The current player; reading it when none is set makes the default player current.
    static const PlayerData& playerData();
    // Replaces the current player; none makes the next read create the default player again. A
    // record that is not a player (IsPlayer) is taken as none, with one log line, so that no session
    // is ever opened or reported for a player without an id.
    static void SetPlayerData(std::optional<PlayerData> player);
    // True when a player record names a player: its id is a non-empty text.
    static bool IsPlayer(const PlayerData& player) { return !player.id.empty(); }
    static const std::string& userName() { return playerData().username; }
    static const std::string& userAvatar() { return playerData().avatar; }
    static const std::string& userAge() { return playerData().edad; }
    // True when a player other than the default one is current.
    static bool IsLoggedIn() { return playerData().id != "0"; }

    // State of the run
  private:
    // Everything the manager holds for one run of the platform client, in one place so that
    // ResetRunState forgets all of it with one assignment.
    struct RunState {
        bool internetAvailable{false};
        std::optional<GameSessionData> currentGameSesion;
        std::vector<std::string> gameInfoStrings;
        std::optional<PlayerData> playerData;  // none: the default player on the next read
        bool isInitialized{false};
        bool sessionOpen{false};       // opened and not closed since
        bool anySessionOpened{false};  // lines before the first session join it
    };
    static RunState state_;

  public:
    // Set by Initialize; cleared only by ResetRunState.
    static bool isInitialized() { return state_.isInitialized; }
    // Whether the platform client runs online.
    static inline bool& internetAvailable = state_.internetAvailable;
    // The open (or last closed) game session; none before the first.
    static inline std::optional<GameSessionData>& currentGameSesion = state_.currentGameSesion;
    // The activity lines of the open session.
    static inline std::vector<std::string>& gameInfoStrings = state_.gameInfoStrings;
    // True when a scene's manager has its debug flag set.
    static bool DebugEnabled();

    // Sessions
    // Opens a new game session for the current player, replacing the previous one.
    static void StartGameSession(std::int32_t gameID);
    // Adds an activity line to the open session.
    static void SetGameInfo(std::string gameInfoString);

    // Game data
    // Saves the game's text for the current player, dated now.
    static void SaveGameData(std::string serializedGameData);
    // Hands the current player's saved text (or none) to the callback, exactly once.
    static void LoadGameData(Delegates::SimpleDelegate<std::optional<std::string>> appGameLoadDelegate);

    // Session report and app summary
    // Sends a session report from a stepped task on the manager; the callback gets the answer (none
    // when it failed or cannot be read) and dataSize unchanged.
    static void ReportSessions(
        std::string serializedReportSessions,
        Delegates::SimpleDelegate<std::optional<ReportSessionsResultData>, std::int32_t>
            reportSessionsResultDelegate,
        std::int32_t dataSize);
    // Requests the summary of an app; the callback gets it, or none when the request failed.
    void GetAppInfo(std::int32_t appID, Delegates::SimpleDelegate<std::optional<AppData>> getAppInfoDelegate);

    // [SECTION] Records of the requests — declarations only
    // Each request of the sections below runs as a stepped task on the platform manager; its task is
    // public too, so that a panel can start it on the manager itself with the same arguments.
    // Callbacks may be empty.

    // The answer of log-in and of account deletion.
    struct UserLoginData {
        BIX_RECORD(UserLoginData, (std::int32_t, s, 0),  // EUserSessionResult
                   (std::string, m),                     // message key of the panels' sheets
                   (std::optional<PlayerData>, player_data))
    };
    // The answer of registration; only s and m are read by the client.
    struct UserRegistrationData {
        BIX_RECORD(UserRegistrationData, (std::int32_t, s, 0),  // EUserRegistrationResult
                   (std::string, m), (std::optional<PlayerData>, player_data))
    };
    // The active session shared with the platform's app: the player and the local time of the write.
    struct LoggedUserData {
        BIX_RECORD(LoggedUserData, (PlayerData, playerData), (std::string, date_lastLogin))

        LoggedUserData() = default;
        LoggedUserData(PlayerData player, std::string dateLastLogin)
            : playerData(std::move(player)), date_lastLogin(std::move(dateLastLogin)) {}
    };
    enum class EUserSessionResult : std::int32_t {
        Ok = 200,
        BlockedUser = 201,
        IncompleteURL = 202,
        NotEnoughData = 203
    };
    enum class EUserRegistrationResult : std::int32_t {
        Ok = 300,
        UserAlreadyExists = 301,
        NoMatchingPasswords = 302,
        NotEnoughData = 303,
        CapturingError = 304
    };

    // One security question; status "1" marks a question in use.
    struct QuestionData {
        BIX_RECORD(QuestionData, (std::string, id), (std::string, question), (std::string, status))
    };
    // One candidate answer of password recovery; status "1" marks an answer in use.
    struct AnswerData {
        BIX_RECORD(AnswerData, (std::string, id), (std::string, answer), (std::string, status))
    };
    // The answer of the recovery's begin: method tq (1 or 2) and the material of that method.
    struct RecoverProcessBeginData {
        BIX_RECORD(RecoverProcessBeginData, (std::int32_t, s, 0),  // ERecoverProcessResult
                   (std::string, m), (std::optional<std::vector<QuestionData>>, qs),
                   (std::optional<std::vector<AnswerData>>, n1), (std::optional<std::vector<AnswerData>>, n2),
                   (std::optional<std::vector<AnswerData>>, n3), (std::optional<std::vector<AnswerData>>, n4),
                   (std::optional<std::vector<AnswerData>>, a1), (std::optional<std::vector<AnswerData>>, a2),
                   (std::optional<std::vector<AnswerData>>, a3), (std::int32_t, tq, 0))
    };
    // The answer of the recovery's end; player_data.id is what the reset needs.
    struct RecoverProcessEndData {
        BIX_RECORD(RecoverProcessEndData, (std::int32_t, s, 0),  // ERecoverProcessResult
                   (std::string, m), (std::optional<PlayerData>, player_data))
    };
    // The answer of the password reset.
    struct PasswordResetData {
        BIX_RECORD(PasswordResetData, (std::int32_t, s, 0),  // EResetPasswordResult
                   (std::string, m))
    };
    enum class ERecoverProcessResult : std::int32_t {
        Ok = 800,
        NotEnoughData = 801,
        MissingUser = 802,
        MissingData = 803,
        NoTypeQuestion = 804,
        MissingParameters = 805,
        NonExistingUser = 806,
        WrongAnswer = 807
    };
    enum class EResetPasswordResult : std::int32_t {
        Ok = 900,
        MissingParameters = 901,
        NoMatchingPasswords = 902
    };

    // The terms of use in Spanish, English and French.
    struct TermsData {
        BIX_RECORD(TermsData, (std::int32_t, s, 0),  // ECatalogResult
                   (std::string, m), (std::string, terms), (std::string, terms_en), (std::string, terms_fr))
    };
    // The privacy notice in Spanish, English and French.
    struct PrivacyData {
        BIX_RECORD(PrivacyData, (std::int32_t, s, 0),  // ECatalogResult
                   (std::string, m), (std::string, privacy), (std::string, privacy_en),
                   (std::string, privacy_fr))
    };
    // The security questions, in the service's order.
    struct SecurityCuestionData {
        BIX_RECORD(SecurityCuestionData, (std::int32_t, s, 0),  // ECatalogResult
                   (std::string, m), (std::optional<std::vector<QuestionData>>, cat_question))
    };
    enum class ECatalogResult : std::int32_t { Ok = 400, IncompleteURL = 401 };

    // One recommended game of the platform.
    struct RecommendationsOnline {
        BIX_RECORD(RecommendationsOnline, (std::string, icon), (std::string, id),
                   (std::string, imagename),      // full address of the slot's picture
                   (std::string, link_descarga),  // opened when the slot is pressed
                   (std::string, mobile_icon), (std::string, title))
    };
    // The answer of the recommendations request, in the order to show.
    struct RecommendationsOnlineData {
        BIX_RECORD(RecommendationsOnlineData, (std::int32_t, s, 0),  // ERecommendationsResult
                   (std::string, m), (std::optional<std::vector<RecommendationsOnline>>, list_recom))
    };
    enum class ERecommendationsResult : std::int32_t { Ok = 700, IncompleteURL = 701 };

    // The answer of the trophies request: the player's trophies in this game.
    struct TrophiesData {
        BIX_RECORD(TrophiesData, (std::int32_t, s, 0), (std::string, m), (std::int32_t, trophies, 0))
    };

    // A published version and its store link, per system.
    struct VersionData {
        BIX_RECORD(VersionData, (std::string, appstore), (std::string, ios_version),
                   (std::string, googleplay), (std::string, android_version), (std::string, windows_store),
                   (std::string, windows_version))
    };
    // The answer of the version check; a version list with entries means the running one is old.
    struct GameVersionUpdateData {
        BIX_RECORD(GameVersionUpdateData, (std::int32_t, s, 0), (std::string, m),
                   (std::optional<std::vector<VersionData>>, version))
    };

    // [SECTION] Account requests — platform/services/BixAppAccount.cpp
    // Logs in; the reply's player becomes the current player and the active session.
    void UserLogin(std::string userName, std::string password,
                   Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate);
    static engine::Task UserLoginTask(
        std::string userName, std::string password,
        Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate);
    // Registers an account; changes nothing in the client.
    void UserRegistration(
        std::string userName, std::string passwordA, std::string passwordB, std::int32_t questionIndex,
        std::string answer, std::int32_t gender, std::string age, bool acceptedPrivacyPolicy,
        Delegates::SimpleDelegate<std::optional<UserRegistrationData>> userRegistrationResultDelegate);
    static engine::Task UserRegistrationTask(
        std::string userName, std::string passwordA, std::string passwordB, std::int32_t questionIndex,
        std::string answer, std::int32_t gender, std::string age, bool acceptedPrivacyPolicy,
        Delegates::SimpleDelegate<std::optional<UserRegistrationData>> userRegistrationResultDelegate);
    // Deletes an account; the reply's player becomes the current player and the active session.
    void DeleteUser(std::string userName, std::string password,
                    Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate);
    static engine::Task DeleteUserTask(
        std::string userName, std::string password,
        Delegates::SimpleDelegate<std::optional<UserLoginData>> userSessionResultDelegate);

    // [SECTION] Password recovery — platform/services/BixAppRecovery.cpp
    // Begins password recovery for a user name.
    void PasswordResetStart(
        std::string userName,
        Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> recoverProcessBeginDelegate);
    static engine::Task PasswordResetStartTask(
        std::string userName,
        Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> recoverProcessBeginDelegate);
    // Ends recovery by method 1: one question (1-based) and the text of its answer.
    void PasswordResetEndMethod1(
        std::string userName, std::int32_t questionID, std::string answer,
        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate);
    static engine::Task PasswordResetEndMethod1Task(
        std::string userName, std::int32_t questionID, std::string answer,
        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate);
    // Ends recovery by method 2: the ids of three chosen answers.
    void PasswordResetEndMethod2(
        std::string userName, std::string answer1, std::string answer2, std::string answer3,
        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate);
    static engine::Task PasswordResetEndMethod2Task(
        std::string userName, std::string answer1, std::string answer2, std::string answer3,
        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> recoverProcessEndDelegate);
    // Sets a new password, twice, for the player found by recovery.
    void PasswordReset(std::string userID, std::string passwordA, std::string passwordB,
                       Delegates::SimpleDelegate<std::optional<PasswordResetData>> passwordResetDelegate);
    static engine::Task PasswordResetTask(
        std::string userID, std::string passwordA, std::string passwordB,
        Delegates::SimpleDelegate<std::optional<PasswordResetData>> passwordResetDelegate);

    // [SECTION] Catalog requests — platform/services/BixAppCatalog.cpp
    // Fetches the terms of use; offline, the cached or the empty record.
    void GetTerms(Delegates::SimpleDelegate<TermsData> termsDelegate);
    static engine::Task GetTermsTask(Delegates::SimpleDelegate<TermsData> termsDelegate);
    // Fetches the privacy notice; offline, the cached or the empty record.
    void GetPrivacyPolicy(Delegates::SimpleDelegate<PrivacyData> privacyPolicyDelegate);
    static engine::Task GetPrivacyPolicyTask(Delegates::SimpleDelegate<PrivacyData> privacyPolicyDelegate);
    // Fetches the security questions; offline, the cached or the empty record.
    void GetSecurityQuestions(Delegates::SimpleDelegate<SecurityCuestionData> securityQuestionDelegate);
    static engine::Task GetSecurityQuestionsTask(
        Delegates::SimpleDelegate<SecurityCuestionData> securityQuestionDelegate);

    // [SECTION] Recommendations — platform/services/BixAppRecommendations.cpp
    // Requests the online recommendations and fills the online slots; offline, lays out the siblings.
    void GetGameRecommendationsOnline();
    static engine::Task GameRecommendationsOnlineTask(std::string so, std::int32_t gameId);
    // Lays out the sibling apps, collecting them first when that has not been done.
    static void GetRecommendationsOffline();
    // True when a list can be shown now; otherwise starts a refresh. Every read lays out or requests.
    static bool RecommendationsAvailable();
    // Shows the recommendations panel when RecommendationsAvailable.
    static void ShowRecommendations();
    // True while the recommendations panel's object is active.
    static bool ishowingRecommendations();

    // [SECTION] Trophies — platform/services/BixAppTrophies.cpp
    // Requests the current player's trophies; shows them, or initialises at once when there are none.
    void getTrophies();
    static engine::Task TrophiesTask(std::string gameId, std::string playerId);
    // Shows the trophies panel.
    static void ShowTrophies();
    // True while the trophies panel's object is active.
    static bool isShowingTrophies();

    // [SECTION] Version check — platform/core/BixAppVersion.cpp
    // The connected outcome of the start-up connection test: runs the version check.
    void CheckVersionInternetConnectionOKDelegate();
    // The unconnected outcome: skips the version check and goes on with start-up.
    void CheckVersionInternetConnectionFailedDelegate();
    // Starts the version check on the manager; the handle lets a stepped task wait for its end.
    engine::TaskHandle GameVersionUpdate(
        Delegates::SimpleDelegate<GameVersionUpdateData> gameVersionUpdateDataDelegate);
    static engine::Task GameVersionUpdateTask(
        std::string so, std::int32_t gameId, std::string version,
        Delegates::SimpleDelegate<GameVersionUpdateData> gameVersionUpdateDataDelegate);
    // Decides on the version answer: start-up goes on, or stops at the version panel with the store link.
    void DownloadVersionDelegate(GameVersionUpdateData loadedData);
    // The store link of the first published version for a system name ("android", "ios", "windows").
    static std::string StoreLinkFor(const GameVersionUpdateData& loadedData, const std::string& so);

    // [SECTION] Lifecycle — platform/core/BixApp.cpp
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

    // [SECTION] Start-up sequence — platform/core/BixAppStartUp.cpp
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

    // [SECTION] Scene callbacks and private members — platform/core/BixApp.cpp (onStart:
    // platform/core/BixAppStartUp.cpp)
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

    int sceneLoadedSubscription_{0};
};

}  // namespace Vorsa::Framework::Managers
