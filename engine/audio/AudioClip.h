// A sound clip of the app: "Success" is the file sounds/Success.wav under the assets folder. A
// clip of a missing file is logged once and plays silence. Clips are shared: the same name gives
// the same clip for the life of the program.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::audio {

class AudioClip {
  public:
    AudioClip(std::string name, std::filesystem::path path, bool exists, float length);

    // The clip of a sound name (nullptr for the empty name).
    static std::shared_ptr<const AudioClip> named(std::string_view name);

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    // True when the file was there when the clip was first named.
    bool exists() const { return exists_; }
    // Length in seconds; 0 when it cannot be told.
    float length() const { return length_; }

  private:
    std::string name_;
    std::filesystem::path path_;
    bool exists_{false};
    float length_{0.0f};
};

}  // namespace engine::audio
