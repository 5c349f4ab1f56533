// The audio backend of headless runs and tests: plays nothing and keeps a log of what would have
// been heard (each start, pause, resume and stop, with the clip, volume, loop flag, the source and
// the game time), so that checks can tell that the right sound started. A voice counts as playing
// until it is stopped or, unless it loops, until its clip's length of game time has passed.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace engine::audio {

class HeadlessAudio : public AudioBackend {
  public:
    struct Entry {
        std::string action;  // "play", "pause", "resume", "stop"
        std::string clip;
        float volume{1.0f};
        bool loop{false};
        std::string source;  // path of the sound source's object; "" for one-shots
        double time{0.0};    // game time

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    void start(int voice, const AudioClip& clip, float volume, bool loop, std::string_view source) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void pauseAll(bool paused) override { allPaused_ = paused; }
    void advance(float seconds) override;

    // Everything logged so far.
    const std::vector<Entry>& log() const { return log_; }
    // The clip names started so far, in order.
    std::vector<std::string> played() const;

  private:
    struct Voice {
        std::string clip;
        float volume{1.0f};
        bool loop{false};
        std::string source;
        float length{0.0f};
        float elapsed{0.0f};
        bool paused{false};
    };

    void record(std::string action, const Voice& voice);

    std::map<int, Voice> voices_;
    std::vector<Entry> log_;
    bool allPaused_{false};
};

}  // namespace engine::audio
