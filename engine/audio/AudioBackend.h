// What plays sounds: voices started from clips, each stopped, paused, resumed or re-levelled by
// its number. SdlAudio plays through SDL2_mixer; HeadlessAudio plays nothing and logs.
#pragma once

#include "engine/audio/AudioClip.h"

#include <string_view>

namespace engine::audio {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts a clip at a volume (0..1) on voice number voice; source names who asked (for logs).
    virtual void start(int voice, const AudioClip& clip, float volume, bool loop,
                       std::string_view source) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    // True while the voice is sounding (not paused, stopped or ended).
    virtual bool isPlaying(int voice) const = 0;
    // Pauses or resumes everything, as the app goes to the background and back.
    virtual void pauseAll(bool paused) = 0;
    // Lets time pass (seconds of game time), for backends that keep time themselves.
    virtual void advance(float /*seconds*/) {}
};

}  // namespace engine::audio
