// The sound system of an app: one backend, the voices started through it and the starts that wait
// for a delay, counted in the engine's frame time (from its input stage). Voice numbers are unique
// for the life of the program, so a number kept by a sound source never reaches another voice. The
// Audio that exists last is the current one; without any, sounds are silently skipped.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::audio {

class Audio {
  public:
    // Plays through backend, with time passing as the engine's frames run.
    Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The Audio that exists now, or nullptr.
    static Audio* current();
    // Plays a clip once at a volume, attached to no object (through the current Audio).
    static void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);

    // Starts a clip after delaySeconds of game time (0: now); returns the voice number.
    int play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float delaySeconds,
             std::string source);
    void stop(int voice);
    void pause(int voice);
    void resume(int voice);
    void setVolume(int voice, float volume);
    // True while a voice sounds, or waits for its delay without being paused.
    bool isPlaying(int voice) const;
    // Lets frame time pass: delayed starts that are due begin.
    void advance(float seconds);

    AudioBackend& backend() { return *backend_; }

  private:
    struct Pending {
        std::shared_ptr<const AudioClip> clip;
        float volume{1.0f};
        bool loop{false};
        float delay{0.0f};
        bool paused{false};
        std::string source;
    };

    std::unique_ptr<AudioBackend> backend_;
    std::map<int, Pending> pending_;
    Audio* previous_{nullptr};
    std::shared_ptr<bool> alive_{std::make_shared<bool>(true)};  // the frame hook holds it weakly
};

}  // namespace engine::audio
