// Finding clips under the assets folder and reading their length from the WAV header.
#include "engine/audio/AudioClip.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <map>

namespace engine::audio {
namespace {

// Loads the whole file to learn its size and format, then drops the samples. For 16-bit stereo at
// 44,100 Hz a frame is 4 bytes, so 352,800 bytes last 2 seconds. A file that SDL cannot load has
// length 0.
float wavLength(const std::filesystem::path& path) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &bytes)) {
        return 0.0f;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    return frameBytes > 0 && format.freq > 0
               ? static_cast<float>(bytes) / static_cast<float>(frameBytes * format.freq)
               : 0.0f;
}

// Accepts only a name that stays a single path component: no slash of either kind, no NUL and not
// "..".
bool isSafeName(std::string_view name) {
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name != "..";
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path path, bool exists, float length)
    : name_(std::move(name)), path_(std::move(path)), exists_(exists), length_(length) {}

// Returns nullptr only for an empty name. A missing sound still gives a clip, marked as not
// existing and with length 0.
std::shared_ptr<const AudioClip> AudioClip::named(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    // Keyed by full path rather than name, so engines with different asset folders get their own
    // clips. Missing ones are kept as well: the error is logged once per path, and a file added
    // later goes unnoticed.
    static std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> clips;
    Engine* engine = Engine::tryCurrent();
    const std::string fileName = "sounds/" + std::string(name) + ".wav";
    const std::filesystem::path path = engine ? engine->resources().pathOf(fileName)
                                              : std::filesystem::path(SUMAS_DEFAULT_ASSETS_DIR) / fileName;
    if (auto found = clips.find(path); found != clips.end()) {
        return found->second;
    }
    // The name is checked first, so a rejected one never leads to a look at the disk.
    const bool exists = isSafeName(name) && std::filesystem::is_regular_file(path);
    if (!exists) {
        Log::error("Sound '" + std::string(name) + "' (" + path.string() + ") is missing; it plays silence");
    }
    auto clip =
        std::make_shared<const AudioClip>(std::string(name), path, exists, exists ? wavLength(path) : 0.0f);
    clips.emplace(path, clip);
    return clip;
}

}  // namespace engine::audio
