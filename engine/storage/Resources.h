// The resource loader: read-only app resources under the assets directory, addressed by names
// relative to it ("Languages/EN_LOGIN_PANEL", "pictures/StarGold.png"). Names that would leave the
// assets directory are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
  public:
    // Uses assetsDirectory, or the build's assets folder when empty.
    explicit Resources(std::filesystem::path assetsDirectory = {});

    const std::filesystem::path& directory() const { return directory_; }
    // The file of a resource name: the name as given, else with ".txt", ".xml" or ".json" appended;
    // none when there is no such file or the name is refused.
    std::optional<std::filesystem::path> locate(std::string_view name) const;
    // The text of a resource, or none (logged) when it is missing or unreadable.
    std::optional<std::string> loadText(std::string_view name) const;

    // The resource loader of the engine that exists now.
    static Resources& current();

  private:
    std::filesystem::path directory_;
};

}  // namespace engine
