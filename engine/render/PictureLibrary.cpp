// The process-wide cache of named pictures, keyed by file path so that engines with different
// assets folders do not mix.
#include "engine/render/PictureLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <list>
#include <map>
#include <string>

namespace engine::render {
namespace {

struct Entry {
    std::shared_ptr<const Texture> picture;
    bool standIn{false};
    // Position of this entry's path in Cache::recent. List iterators survive splicing, so it stays
    // valid however often the path moves to the front.
    std::list<std::string>::iterator use;
};

struct Cache {
    std::map<std::string, Entry, std::less<>> entries;
    std::list<std::string> recent;  // most recently used first
    std::size_t bytes{0};
};

Cache& cache() {
    static Cache instance;
    return instance;
}

bool isSafeName(std::string_view name) {
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name != "." && name != "..";
}

// The file of an assets file name in the engine's assets folders, the first that holds it.
std::filesystem::path assetsFile(const std::string& fileName) {
    Engine* engine = Engine::tryCurrent();
    return engine ? engine->resources().pathOf(fileName)
                  : std::filesystem::path(SUMAS_DEFAULT_ASSETS_DIR) / fileName;
}

// Walks from the least recently used end until the total fits the budget. Pictures held elsewhere
// (use count above 1) are passed over, as dropping them would free no memory, so the total can
// stay above the budget.
void trim(Cache& c) {
    for (auto it = c.recent.end(); c.bytes > PictureLibrary::kByteBudget && it != c.recent.begin();) {
        --it;
        auto found = c.entries.find(*it);
        if (found->second.standIn || found->second.picture.use_count() > 1) {
            continue;
        }
        // Subtracted before the erase, which destroys the picture the size is read from.
        c.bytes -= found->second.picture->byteSize();
        c.entries.erase(found);
        // erase returns the next older position, so the --it above lands on the next newer path:
        // with A, B, C, erasing C gives end() and then B.
        it = c.recent.erase(it);
    }
}

const Entry& lookup(std::string_view name) {
    Cache& c = cache();
    const std::string path = assetsFile("pictures/" + std::string(name) + ".png").string();
    if (auto found = c.entries.find(path); found != c.entries.end()) {
        c.recent.splice(c.recent.begin(), c.recent, found->second.use);
        return found->second;
    }
    Entry entry;
    std::string error;
    std::shared_ptr<Texture> loaded = isSafeName(name) ? Texture::fromFile(path, &error) : nullptr;
    if (!isSafeName(name)) {
        error = "the name must not hold a path";
    }
    if (loaded) {
        entry.picture = std::move(loaded);
        c.bytes += entry.picture->byteSize();
    } else {
        Log::error("Picture '" + std::string(name) + "' (" + path + ") is not shown: " + error +
                   "; a stand-in is drawn");
        // Kept under the path like a real picture, so later lookups neither read the file nor log
        // again until clear().
        entry.picture = PictureLibrary::standIn();
        entry.standIn = true;
    }
    c.recent.push_front(path);
    entry.use = c.recent.begin();
    auto& stored = c.entries.emplace(path, std::move(entry)).first->second;
    trim(c);
    return stored;
}

}  // namespace

// The returned copy raises the use count, which keeps the picture from being trimmed while the
// caller holds it.
std::shared_ptr<const Texture> PictureLibrary::get(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    return lookup(name).picture;
}

bool PictureLibrary::has(std::string_view name) {
    // Goes through the same lookup as get(), so asking may load and keep the picture or log its
    // failure.
    return !name.empty() && !lookup(name).standIn;
}

const std::shared_ptr<const Texture>& PictureLibrary::standIn() {
    static const std::shared_ptr<const Texture> picture = Texture::checkerboard(64, 64);
    return picture;
}

// Pictures still held by callers live on uncounted, and a later get() makes a separate texture.
void PictureLibrary::clear() {
    Cache& c = cache();
    c.entries.clear();
    c.recent.clear();
    c.bytes = 0;
}

}  // namespace engine::render
