// Spoken prompts: clip names from the language, the voice preference, and a queue in game time.
#include "game/VoicePrompts.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/toolkit/Localization.h"

#include <algorithm>

namespace {

constexpr float kVolume = 1.0f;
// A queue further ahead than this cannot come from prompts of this run's game time (the longest
// sentence lasts about four seconds): it belongs to an earlier engine whose clock has been replaced.
constexpr double kLongestQueue = 10.0;

// Game time at which the last prompt asked for ends, and the sound system it was queued on.
double busyUntil = 0.0;
const engine::audio::Audio* queuedOn = nullptr;
std::vector<int> queuedVoices;  // voice numbers of the prompts asked for on queuedOn

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool VoicePrompts::Enabled() {
    return engine::Engine::current().preferences().getInt(kVoiceOnKey, 1) != 0;
}

std::string VoicePrompts::LanguageCode(std::string_view language) {
    if (StartsWith(language, "English")) {
        return "En";
    }
    if (StartsWith(language, "French")) {
        return "Fr";
    }
    if (StartsWith(language, "Portuguese")) {
        return "Pt";
    }
    return "Es";
}

void VoicePrompts::Say(const std::vector<std::string>& prompts, float after) {
    SayIn(LanguageCode(engine::toolkit::Localization::language()), prompts, after);
}

void VoicePrompts::SayIn(const std::string& code, const std::vector<std::string>& prompts, float after) {
    engine::audio::Audio* audio = engine::audio::Audio::current();
    if (!audio || prompts.empty() || !Enabled()) {
        return;
    }
    const double now = engine::Time::time();
    if (queuedOn != audio || busyUntil < now || busyUntil > now + kLongestQueue) {
        busyUntil = now;
        queuedOn = audio;
        queuedVoices.clear();
    }
    double start = std::max(busyUntil, now + std::max(after, 0.0f));
    for (const std::string& prompt : prompts) {
        const std::shared_ptr<const engine::audio::AudioClip> clip =
            engine::audio::AudioClip::named(std::string("Voice").append(code).append(prompt));
        if (!clip || !clip->exists()) {
            continue;
        }
        queuedVoices.push_back(audio->play(clip, kVolume, false, static_cast<float>(start - now), ""));
        start += clip->length();
    }
    busyUntil = start;
}

void VoicePrompts::Hush() {
    engine::audio::Audio* audio = engine::audio::Audio::current();
    if (audio && audio == queuedOn) {
        for (const int voice : queuedVoices) {
            if (audio->isPlaying(voice)) {
                audio->stop(voice);
            }
        }
    }
    queuedVoices.clear();
    busyUntil = 0.0;
    queuedOn = nullptr;
}

void VoicePrompts::SayGoal(int goal, float after) {
    if (goal > 0) {
        Say({std::to_string(goal)}, after);
    }
}

void VoicePrompts::SayPraise(float after) {
    Say({"Great"}, after);
}

std::vector<std::string> VoicePrompts::ResultPrompts(int sums, int star) {
    std::vector<std::string> prompts;
    if (sums == 1) {
        prompts.emplace_back("OneSum");
    } else if (sums >= 0) {
        prompts.push_back(std::to_string(sums));
        prompts.emplace_back("Sums");
    }
    if (star >= 0 && star <= 2) {
        prompts.push_back("Star" + std::to_string(star));
    }
    return prompts;
}

void VoicePrompts::SayResult(int sums, int star, float after) {
    // A count beyond the spoken numbers leaves the sentence with its star alone, not a bare "sums".
    const std::string code = LanguageCode(engine::toolkit::Localization::language());
    const auto number = engine::audio::AudioClip::named("Voice" + code + std::to_string(sums));
    SayIn(code, ResultPrompts(sums == 1 || (number && number->exists()) ? sums : -1, star), after);
}

void VoicePrompts::SayLanguage(std::string_view code) {
    SayIn(std::string(code), {"Language"}, 0.0f);
}
