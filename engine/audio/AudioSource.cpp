// A source's one voice.
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"

namespace engine::audio {

// Each call looks up the current Audio afresh and passes it the voice number that the latest play
// returned, where 0 means no voice. Playing replaces that number, and stop, which disabling also
// calls, sets it back to 0. With no Audio, setVolume still keeps the value for the next play.
AudioSource::~AudioSource() {
    if (Audio* audio = Audio::current(); audio && voice_ != 0) {
        audio->stop(voice_);
    }
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    if (Audio* audio = Audio::current(); audio && voice_ != 0) {
        audio->setVolume(voice_, volume);
    }
}

void AudioSource::play() {
    playDelayed(0.0f);
}

void AudioSource::playDelayed(float delaySeconds) {
    Audio* audio = Audio::current();
    if (!audio) {
        return;
    }
    // The old voice goes first: its number is overwritten below, and the source could no longer
    // stop it.
    if (voice_ != 0) {
        audio->stop(voice_);
    }
    voice_ = audio->play(clip_, volume_, loop_, delaySeconds, object().path());
}

void AudioSource::pause() {
    if (Audio* audio = Audio::current(); audio && voice_ != 0) {
        audio->pause(voice_);
    }
}

void AudioSource::unPause() {
    if (Audio* audio = Audio::current(); audio && voice_ != 0) {
        audio->resume(voice_);
    }
}

void AudioSource::stop() {
    if (Audio* audio = Audio::current(); audio && voice_ != 0) {
        audio->stop(voice_);
    }
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    const Audio* audio = Audio::current();
    return audio && voice_ != 0 && audio->isPlaying(voice_);
}

}  // namespace engine::audio
