// Resource names are checked to be plain relative paths before any file is opened.
#include "engine/storage/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

Resources::Resources(std::filesystem::path assetsDirectory)
    : directory_(assetsDirectory.empty() ? std::filesystem::path(SUMAS_DEFAULT_ASSETS_DIR)
                                         : std::move(assetsDirectory)) {}

std::optional<std::filesystem::path> Resources::locate(std::string_view name) const {
    if (!isSafeName(name)) {
        Log::error("Resource name '" + std::string(name) +
                   "' is refused: it must stay inside the assets folder");
        return std::nullopt;
    }
    const std::filesystem::path base = directory_ / std::filesystem::path(name);
    for (const char* extension : {"", ".txt", ".xml", ".json"}) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (Storage::exists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view name) const {
    const auto path = locate(name);
    if (!path) {
        Log::warning("Resource '" + std::string(name) + "' was not found in '" + directory_.string() + "'");
        return std::nullopt;
    }
    return Storage::readAllText(*path);
}

Resources& Resources::current() {
    return Engine::current().resources();
}

}  // namespace engine
