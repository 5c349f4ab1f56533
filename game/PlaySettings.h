// The family's play settings, kept in the stored preferences and read where they act, so a change
// made in the parents' corner applies to the next sound, level or screen at once: game sounds and
// the spoken voice on or off, the level clock (normal, doubled, or none for practice), left-handed
// play and a daily play limit. Values out of range read as their defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class PlaySettings {
  public:
    enum class Clock : std::int32_t { Normal = 0, Doubled = 1, Practice = 2 };

    // Preference keys (integers; the two switches are 1 on, 0 off, on when absent).
    static constexpr std::string_view kSoundOn = "sumas.soundOn";
    static constexpr std::string_view kVoiceOn = "sumas.voiceOn";
    static constexpr std::string_view kClock = "sumas.clock";
    static constexpr std::string_view kLeftHanded = "sumas.leftHanded";
    static constexpr std::string_view kDailyLimit = "sumas.dailyLimit";
    // The daily limits a parent can choose, in minutes; 0 is no limit.
    static constexpr std::array<std::int32_t, 4> kDailyLimits{0, 15, 30, 60};

    bool soundOn{true};
    bool voiceOn{true};
    Clock clock{Clock::Normal};
    bool leftHanded{false};
    std::int32_t dailyLimitMinutes{0};

    // The settings as the preferences hold them now.
    static PlaySettings Load();
    // Writes every setting to the preferences.
    void Save() const;

    // The seconds a level's clock runs: doubled when asked; the level's own time otherwise.
    float LevelTime(float levelSeconds) const;
    // True when the level has no clock and earns no star.
    bool Practice() const { return clock == Clock::Practice; }

    // The next value of each setting, as the corner's buttons step through them.
    static Clock NextClock(Clock clock);
    static std::int32_t NextDailyLimit(std::int32_t minutes);
};
