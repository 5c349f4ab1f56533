// A sound source on a scene object: a clip, a volume and a loop flag, played from the start, after
// a delay, paused and resumed, or stopped. A source stops when its object is deactivated or
// destroyed. It plays through the current Audio; with none, it stays silent.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine::audio {

class AudioSource : public Component {
  public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Sets the clip played next (a playing clip goes on until played again or stopped).
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Sets the volume (0..1), also of what is playing now.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Plays the clip from its start (stopping what this source was playing).
    void play();
    // Plays the clip from its start after delaySeconds of game time.
    void playDelayed(float delaySeconds);
    // Pauses what is playing; unPause goes on from there.
    void pause();
    void unPause();
    // Stops what is playing.
    void stop();
    // True while the source's clip sounds (or waits for its delay).
    bool isPlaying() const;

    ~AudioSource() override;

  protected:
    void onDisable() override { stop(); }

  private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_{1.0f};
    bool loop_{false};
    int voice_{0};
};

}  // namespace engine::audio
