// Reads and writes the settings through engine::Preferences; nothing is cached, so every reader
// sees the last change.
#include "game/PlaySettings.h"

#include "engine/storage/Preferences.h"

#include <algorithm>

namespace {

// Takes only 0 and 1 as answers. Another stored number, such as 2, gives the fallback, which is
// also the default handed to getInt.
bool ReadSwitch(const engine::Preferences& preferences, std::string_view key, bool fallback) {
    const std::int32_t value = preferences.getInt(key, fallback ? 1 : 0);
    return value == 0 ? false : value == 1 ? true : fallback;
}

}  // namespace

PlaySettings PlaySettings::Load() {
    const engine::Preferences& preferences = engine::Preferences::current();
    PlaySettings settings;
    settings.soundOn = ReadSwitch(preferences, kSoundOn, true);
    settings.voiceOn = ReadSwitch(preferences, kVoiceOn, true);
    const std::int32_t clock = preferences.getInt(kClock, 0);
    // The range test guards the cast, so a stored 3 or -1 becomes Normal. The upper bound 2 has to
    // follow the last value of Clock.
    settings.clock = clock >= 0 && clock <= 2 ? static_cast<Clock>(clock) : Clock::Normal;
    settings.leftHanded = ReadSwitch(preferences, kLeftHanded, false);
    const std::int32_t limit = preferences.getInt(kDailyLimit, 0);
    // Only a listed limit is kept: 30 stays 30, while 45 reads as 0, no limit.
    settings.dailyLimitMinutes =
        std::find(kDailyLimits.begin(), kDailyLimits.end(), limit) != kDailyLimits.end() ? limit : 0;
    return settings;
}

// All five keys are written, changed or not, so a caller that alters one setting should start from
// Load(); a fresh object would overwrite the others with defaults.
void PlaySettings::Save() const {
    engine::Preferences& preferences = engine::Preferences::current();
    preferences.setInt(kSoundOn, soundOn ? 1 : 0);
    preferences.setInt(kVoiceOn, voiceOn ? 1 : 0);
    preferences.setInt(kClock, static_cast<std::int32_t>(clock));
    preferences.setInt(kLeftHanded, leftHanded ? 1 : 0);
    preferences.setInt(kDailyLimit, dailyLimitMinutes);
}

float PlaySettings::LevelTime(float levelSeconds) const {
    // Practice gets the plain time too, so callers must ask Practice() whether there is a clock.
    return clock == Clock::Doubled ? levelSeconds * 2.0f : levelSeconds;
}

PlaySettings::Clock PlaySettings::NextClock(Clock clock) {
    // Practice wraps to Normal: (2 + 1) % 3 = 0. The 3 is the number of Clock values.
    return static_cast<Clock>((static_cast<std::int32_t>(clock) + 1) % 3);
}

std::int32_t PlaySettings::NextDailyLimit(std::int32_t minutes) {
    const auto* at = std::find(kDailyLimits.begin(), kDailyLimits.end(), minutes);
    // A value not in the list and the last one, 60, both go on to the first entry, 0. The test for
    // the end comes first, so at + 1 is formed only from a real element.
    if (at == kDailyLimits.end() || at + 1 == kDailyLimits.end()) {
        return kDailyLimits.front();
    }
    return *(at + 1);
}
