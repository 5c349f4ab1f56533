// Voices and delayed starts.
#include "engine/audio/Audio.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <cmath>
#include <vector>

namespace engine::audio {
namespace {

// Top of a chain linked through previous_: each new Audio puts itself here and its destructor
// brings the earlier one back.
Audio* currentAudio = nullptr;
// Shared by all Audio objects and never reset, which is what keeps a number from being handed out
// twice.
int nextVoice = 1;

}  // namespace

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), previous_(currentAudio) {
    currentAudio = this;
    // The engine keeps the hook, which may run after this Audio is gone. The weak pointer has
    // expired by then, so the captured this is not touched.
    std::weak_ptr<bool> alive = alive_;
    engine.addHook(FrameStage::Input, [this, alive] {
        if (!alive.expired()) {
            advance(Time::deltaTime());
        }
    });
}

Audio::~Audio() {
    if (currentAudio == this) {
        currentAudio = previous_;
    }
}

Audio* Audio::current() {
    return currentAudio;
}

void Audio::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (currentAudio) {
        currentAudio->play(clip, volume, false, 0.0f, "");
    }
}

// A number is used up even for a null clip, which starts nothing. The voice then waits in pending_
// or goes to the backend, never both, and the other methods look in pending_ first.
int Audio::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float delaySeconds,
                std::string source) {
    const int voice = nextVoice++;
    if (!clip) {
        return voice;
    }
    // A NaN or infinite delay starts at once; counting down from either would never reach zero.
    if (std::isfinite(delaySeconds) && delaySeconds > 0.0f) {
        pending_.emplace(voice, Pending{clip, volume, loop, delaySeconds, false, std::move(source)});
    } else {
        backend_->start(voice, *clip, volume, loop, source);
    }
    return voice;
}

void Audio::stop(int voice) {
    // A waiting start has not reached the backend, so erasing it is enough to cancel it.
    if (pending_.erase(voice) == 0) {
        backend_->stop(voice);
    }
}

void Audio::pause(int voice) {
    if (auto found = pending_.find(voice); found != pending_.end()) {
        found->second.paused = true;
    } else {
        backend_->pause(voice);
    }
}

void Audio::resume(int voice) {
    if (auto found = pending_.find(voice); found != pending_.end()) {
        found->second.paused = false;
    } else {
        backend_->resume(voice);
    }
}

void Audio::setVolume(int voice, float volume) {
    if (auto found = pending_.find(voice); found != pending_.end()) {
        found->second.volume = volume;
    } else {
        backend_->setVolume(voice, volume);
    }
}

bool Audio::isPlaying(int voice) const {
    if (const auto found = pending_.find(voice); found != pending_.end()) {
        return !found->second.paused;
    }
    return backend_->isPlaying(voice);
}

// The backend advances first, so a voice started below is not charged with time from before its
// start. With frames of 0.02 s, a delay of 0.05 s goes to 0.03, 0.01 and -0.01, and starts in the
// third.
void Audio::advance(float seconds) {
    backend_->advance(seconds);
    // Due voices are collected first because erasing from the map inside its own loop would
    // invalidate the iterator. They start in ascending voice number.
    std::vector<int> due;
    for (auto& [voice, start] : pending_) {
        if (!start.paused) {
            start.delay -= seconds;
            if (start.delay <= 0.0f) {
                due.push_back(voice);
            }
        }
    }
    for (int voice : due) {
        Pending start = std::move(pending_.at(voice));
        pending_.erase(voice);
        backend_->start(voice, *start.clip, start.volume, start.loop, start.source);
    }
}

}  // namespace engine::audio
