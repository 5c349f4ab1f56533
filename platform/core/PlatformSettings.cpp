/*
 * Reads platform settings through whichever engine is current at the call, and registers their
 * defaults in a settings object the caller passes in. Without a current engine the getters return
 * the caller's fallback.
 */
#include "platform/core/PlatformSettings.h"

#include "engine/core/Engine.h"
#include "engine/storage/Settings.h"

namespace Vorsa::Framework::Managers {

// Without an engine the registered defaults play no part: Get(kUrlType, "1") then gives "1", not
// "0". The fallback must not be null, because a std::string is built from it.
std::string PlatformSettings::Get(const char* name, const char* fallback) {
    engine::Engine* world = engine::Engine::tryCurrent();
    return world ? world->settings().getOr(name, fallback) : std::string(fallback);
}

long long PlatformSettings::GetInt(const char* name, long long fallback) {
    engine::Engine* world = engine::Engine::tryCurrent();
    return world ? world->settings().getInt(name, fallback) : fallback;
}

bool PlatformSettings::GetBool(const char* name, bool fallback) {
    engine::Engine* world = engine::Engine::tryCurrent();
    return world ? world->settings().getBool(name, fallback) : fallback;
}

// Takes the settings directly, so it needs no current engine. Numbers and flags are registered as
// text too ("0", "false"). A new setting needs its own line here, or readers depend on their own
// fallbacks.
void RegisterPlatformSettings(engine::Settings& settings) {
    settings.setDefault(PlatformSettings::kDevelopmentServer, PlatformSettings::kDevelopmentServerDefault);
    settings.setDefault(PlatformSettings::kProductionServer, PlatformSettings::kProductionServerDefault);
    settings.setDefault(PlatformSettings::kConnectionTestUrl, PlatformSettings::kConnectionTestUrlDefault);
    settings.setDefault(PlatformSettings::kUrlType, PlatformSettings::kUrlTypeDefault);
    settings.setDefault(PlatformSettings::kAppToken, PlatformSettings::kAppTokenDefault);
    settings.setDefault(PlatformSettings::kGameId, PlatformSettings::kGameIdDefault);
    settings.setDefault(PlatformSettings::kDebug, PlatformSettings::kDebugDefault);
    settings.setDefault(PlatformSettings::kSharedDataDir, PlatformSettings::kSharedDataDirDefault);
    settings.setDefault(PlatformSettings::kAndroidAppClass, PlatformSettings::kAndroidAppClassDefault);
    settings.setDefault(PlatformSettings::kAndroidIconsPluginClass,
                        PlatformSettings::kAndroidIconsPluginClassDefault);
}

}  // namespace Vorsa::Framework::Managers
