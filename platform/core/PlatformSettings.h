// The platform client's settings: service hosts, the connection-test address, the server selection,
// the app token, the game id, the debug flag, the shared folder and the Android class names.
// RegisterPlatformSettings puts their documented defaults into the engine's settings at start; a settings
// file, SUMAS_* environment variables and
// "--set name=value" override them (engine::Settings). Readers take the value at each use.
#pragma once

#include <string>

namespace engine {
class Settings;
}

namespace Vorsa::Framework::Managers {

// Setting names and their defaults.
struct PlatformSettings {
    // Origin (scheme, host, optional port) of the development web service; "/wsmobile/v1" follows.
    static constexpr const char* kDevelopmentServer = "platform.developmentServer";
    static constexpr const char* kDevelopmentServerDefault = "https://development.platform.invalid";
    // Origin of the production web service.
    static constexpr const char* kProductionServer = "platform.productionServer";
    static constexpr const char* kProductionServerDefault = "https://production.platform.invalid";
    // A plain-HTTP page fetched by the connection test (the root of the platform's public site).
    static constexpr const char* kConnectionTestUrl = "platform.connectionTestUrl";
    static constexpr const char* kConnectionTestUrlDefault = "http://www.platform.invalid/";
    // Server selection of a transport that no scene sets: 0 Development, 1 Production,
    // 2 DevelopmentHTTPS, 3 ProductionHTTPS.
    static constexpr const char* kUrlType = "platform.urlType";
    static constexpr const char* kUrlTypeDefault = "0";
    // The app token sent in "X-bixbixbix-app-token". The default is the development token of the
    // local reference service (tools/reference-service), not a token of any real service.
    static constexpr const char* kAppToken = "platform.appToken";
    static constexpr const char* kAppTokenDefault = "0123456789abcdef0123456789abcdef01234567";
    // The game's id on the platform.
    static constexpr const char* kGameId = "platform.gameId";
    static constexpr const char* kGameIdDefault = "0";
    // Development log lines of the platform client (engine log and debug overlay).
    static constexpr const char* kDebug = "platform.debug";
    static constexpr const char* kDebugDefault = "false";
    // The platform's own data folder, shared by all its games on this account (the active session
    // lives there off Android); "" for $XDG_DATA_HOME/bixapp, else ~/.local/share/bixapp.
    static constexpr const char* kSharedDataDir = "platform.sharedDataDir";
    static constexpr const char* kSharedDataDirDefault = "";
    // On Android: the fully qualified name of the platform app's Java class that keeps the active
    // session, and of the platform's icons plugin class that reads the sibling apps' icons.
    static constexpr const char* kAndroidAppClass = "platform.androidAppClass";
    static constexpr const char* kAndroidAppClassDefault = "mx.vorsa.bixapp.BixApp";
    static constexpr const char* kAndroidIconsPluginClass = "platform.androidIconsPluginClass";
    static constexpr const char* kAndroidIconsPluginClassDefault =
        "mx.vorsa.bixapp.gamesicons.BixAppAndroidPlugin";

    // The value of a platform setting from the current engine's settings, or fallback.
    static std::string Get(const char* name, const char* fallback);
    // The value as an integer, or fallback when it is absent or not a number.
    static long long GetInt(const char* name, long long fallback);
    // The value as a flag, or fallback.
    static bool GetBool(const char* name, bool fallback);
};

// Registers the defaults above; call it before loading the settings file and the environment, so
// that SUMAS_PLATFORM_* variables apply to these names.
void RegisterPlatformSettings(engine::Settings& settings);

}  // namespace Vorsa::Framework::Managers
