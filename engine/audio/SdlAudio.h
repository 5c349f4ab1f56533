// The audio backend that plays through SDL2_mixer: 44.1 kHz stereo, kChannels voices at once
// (a start when all are busy is dropped). Clips are decoded on first use and kept. When the audio
// device cannot be opened the backend logs it once and stays silent.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

class SdlAudio : public AudioBackend {
  public:
    static constexpr int kChannels = 32;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when the audio device is open.
    bool available() const { return open_; }

    void start(int voice, const AudioClip& clip, float volume, bool loop, std::string_view source) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void pauseAll(bool paused) override;

  private:
    Mix_Chunk* chunkOf(const AudioClip& clip);
    // The channel a voice plays on, or -1 when it no longer owns one.
    int channelOf(int voice) const;

    bool open_{false};
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
    std::vector<int> owners_ = std::vector<int>(kChannels, 0);  // voice on each channel
    std::vector<int> pausedByApp_;
};

}  // namespace engine::audio
