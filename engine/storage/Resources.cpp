// Resource names are checked to be plain relative paths before any file is opened.
#include "engine/storage/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

// Maps resource names to files under an ordered list of folders and reads their text. Lookups pass
// the name through isSafeName before trying any folder, then take the first regular file found.
// The list is fixed by the constructor and never empty, which pathOf needs for its answer when no
// folder has the file.
bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(name)) {
        // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused even though
        // it would end inside the folder.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

Resources::Resources(std::vector<std::filesystem::path> directories) {
    for (std::filesystem::path& directory : directories) {
        // An empty folder joined with a name would be looked up in the working directory.
        if (!directory.empty()) {
            directories_.push_back(std::move(directory));
        }
    }
    if (directories_.empty()) {
        directories_.emplace_back(SUMAS_DEFAULT_ASSETS_DIR);
    }
}

std::optional<std::filesystem::path> Resources::locate(std::string_view name) const {
    if (!isSafeName(name)) {
        Log::error("Resource name '" + std::string(name) +
                   "' is refused: it must stay inside the assets folder");
        return std::nullopt;
    }
    for (const std::filesystem::path& directory : directories_) {
        const std::filesystem::path base = directory / std::filesystem::path(name);
        // Folder order outranks the extension: "menu.json" in the first folder wins over a plain
        // "menu" in the second. Extensions are appended, not swapped, so "v1.2" is tried as
        // "v1.2.txt".
        for (const char* extension : {"", ".txt", ".xml", ".json"}) {
            std::filesystem::path candidate = base;
            candidate += extension;
            if (Storage::exists(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::filesystem::path Resources::pathOf(std::string_view fileName) const {
    const std::filesystem::path relative(fileName);
    if (isSafeName(fileName)) {
        for (const std::filesystem::path& directory : directories_) {
            std::filesystem::path candidate = directory / relative;
            if (Storage::exists(candidate)) {
                return candidate;
            }
        }
    }
    return directories_.front() / relative;
}

std::optional<std::string> Resources::loadText(std::string_view name) const {
    const auto path = locate(name);
    if (!path) {
        std::string folders;
        for (const std::filesystem::path& directory : directories_) {
            // Builds the list for the message, such as 'a', 'b'.
            folders += (folders.empty() ? "'" : ", '") + directory.string() + "'";
        }
        Log::warning("Resource '" + std::string(name) + "' was not found in " + folders);
        return std::nullopt;
    }
    return Storage::readAllText(*path);
}

Resources& Resources::current() {
    return Engine::current().resources();
}

}  // namespace engine
