// The resource loader: read-only app resources under one or more assets folders, addressed by names
// relative to them ("Languages/EN_LOGIN_PANEL", "pictures/StarGold.png"). The folders are searched in
// order and the first that holds a name gives it, so a game lists its own folder before the platform
// client's and its files replace the client's of the same name. Names that would leave the assets
// folders are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
  public:
    // Searches these folders in order; empty folders are left out, and with none left, the build's
    // assets folder.
    explicit Resources(std::vector<std::filesystem::path> directories = {});

    // The folders searched, in order.
    const std::vector<std::filesystem::path>& directories() const { return directories_; }
    // The file of a resource name in the first folder that holds it: the name as given, else with
    // ".txt", ".xml" or ".json" appended; none when no folder has it or the name is refused.
    std::optional<std::filesystem::path> locate(std::string_view name) const;
    // The file of an exact file name ("pictures/Star.png") in the first folder that holds it, else
    // where the first folder would hold it (so a missing file is reported by a full path).
    std::filesystem::path pathOf(std::string_view fileName) const;
    // The text of a resource, or none (logged) when it is missing or unreadable.
    std::optional<std::string> loadText(std::string_view name) const;

    // The resource loader of the engine that exists now.
    static Resources& current();

  private:
    std::vector<std::filesystem::path> directories_;
};

}  // namespace engine
