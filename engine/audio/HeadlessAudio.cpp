// The sound log.
#include "engine/audio/HeadlessAudio.h"

#include "engine/core/Engine.h"

namespace engine::audio {

// Tracks voices by number and logs their starts, pauses, resumes and stops without making a sound.
// Time moves only through advance, which adds to each voice's elapsed time, and isPlaying compares
// that with the clip's length. A voice that has run out stays in the table until stop erases it or
// a start reuses its number.
void HeadlessAudio::start(int voice, const AudioClip& clip, float volume, bool loop,
                          std::string_view source) {
    Voice& started = voices_[voice];
    started = Voice{clip.name(), volume, loop, std::string(source), clip.length(), 0.0f, false};
    record("play", started);
}

void HeadlessAudio::stop(int voice) {
    if (auto found = voices_.find(voice); found != voices_.end()) {
        // A paused voice does not count as playing, so it is tested separately. A 2 second clip at
        // 2.5 seconds has already ended and is erased without a "stop" entry.
        if (isPlaying(voice) || found->second.paused) {
            record("stop", found->second);
        }
        voices_.erase(found);
    }
}

void HeadlessAudio::pause(int voice) {
    if (auto found = voices_.find(voice); found != voices_.end() && !found->second.paused) {
        found->second.paused = true;
        record("pause", found->second);
    }
}

void HeadlessAudio::resume(int voice) {
    if (auto found = voices_.find(voice); found != voices_.end() && found->second.paused) {
        found->second.paused = false;
        record("resume", found->second);
    }
}

void HeadlessAudio::setVolume(int voice, float volume) {
    if (auto found = voices_.find(voice); found != voices_.end()) {
        found->second.volume = volume;
    }
}

bool HeadlessAudio::isPlaying(int voice) const {
    const auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.paused || allPaused_) {
        return false;
    }
    const Voice& v = found->second;
    // A length of 0 means unknown, so such a voice plays until stopped. With length 2, elapsed 1.5
    // is playing and exactly 2 is not.
    return v.loop || v.length <= 0.0f || v.elapsed < v.length;
}

void HeadlessAudio::advance(float seconds) {
    if (allPaused_) {
        return;
    }
    for (auto& [id, voice] : voices_) {
        if (!voice.paused) {
            voice.elapsed += seconds;
        }
    }
}

std::vector<std::string> HeadlessAudio::played() const {
    std::vector<std::string> names;
    for (const Entry& entry : log_) {
        if (entry.action == "play") {
            names.push_back(entry.clip);
        }
    }
    return names;
}

void HeadlessAudio::record(std::string action, const Voice& voice) {
    Engine* engine = Engine::tryCurrent();
    log_.push_back(Entry{std::move(action), voice.clip, voice.volume, voice.loop, voice.source,
                         engine ? engine->clock().time() : 0.0});
}

}  // namespace engine::audio
