// SDL2_mixer channels as voices.
#include "engine/audio/SdlAudio.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

// Plays voices on mixer channels. The owners_ list holds, for each channel, the voice last started
// there or 0, and channelOf searches it to find where a voice plays. A start fetches the decoded
// chunk, lets the mixer pick a channel and records the owner; later calls for a voice without a
// channel do nothing. A clip that ends leaves its owner entry behind until the next start on that
// channel replaces it, so an old voice number cannot reach the new sound.
int mixerVolume(float volume) {
    if (!std::isfinite(volume)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("No sound: the audio system cannot start (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::error(std::string("No sound: the audio device cannot be opened (") + Mix_GetError() + ")");
        // Undone here because the destructor returns early while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        return;
    }
    // Playback halts before the chunks are freed, since channels read from them, and the chunks go
    // before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkOf(const AudioClip& clip) {
    const std::string key = clip.path().string();
    if (auto found = chunks_.find(key); found != chunks_.end()) {
        return found->second;
    }
    // A path that failed once is not decoded again, so its error is logged a single time.
    if (!clip.exists() || failed_.count(key) != 0) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) {
        Log::error("Sound '" + clip.name() + "' (" + key + ") cannot be decoded (" + Mix_GetError() +
                   "); it plays silence");
        failed_.insert(key);
        return nullptr;
    }
    chunks_.emplace(key, chunk);
    return chunk;
}

int SdlAudio::channelOf(int voice) const {
    const auto found = std::find(owners_.begin(), owners_.end(), voice);
    // Idle channels hold 0, so without the test voice 0 would match the first of them.
    return found == owners_.end() || voice == 0 ? -1 : static_cast<int>(found - owners_.begin());
}

void SdlAudio::start(int voice, const AudioClip& clip, float volume, bool loop, std::string_view) {
    if (!open_) {
        return;
    }
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk) {
        return;
    }
    // Channel -1 asks for any free one, and the result is -1 when none is; the voice then owns
    // nothing. The last argument counts repeats: -1 is endless, 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return;
    }
    // Volume belongs to the channel and outlasts a sound, so every start sets it.
    Mix_Volume(channel, mixerVolume(volume));
    owners_[static_cast<std::size_t>(channel)] = voice;
}

void SdlAudio::stop(int voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        owners_[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlAudio::pause(int voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudio::resume(int voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudio::setVolume(int voice, float volume) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

bool SdlAudio::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    // The mixer still reports a paused channel as playing, hence the second test.
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlAudio::pauseAll(bool paused) {
    if (!open_) {
        return;
    }
    if (paused) {
        for (int channel = 0; channel < kChannels; ++channel) {
            // Channels already paused are not remembered, so a voice paused on its own stays
            // paused when the app resumes.
            if (Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0) {
                Mix_Pause(channel);
                pausedByApp_.push_back(channel);
            }
        }
    } else {
        for (int channel : pausedByApp_) {
            Mix_Resume(channel);
        }
        pausedByApp_.clear();
    }
}

}  // namespace engine::audio
