// Font files are found under the assets folder of the engine that exists now; fonts stay open
// across engines, keyed by path and size.
#include "engine/render/FontLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <string>

namespace engine::render {
namespace {

// Turns font names into open SDL_ttf fonts and answers questions about text size, with one
// process-wide cache behind all the static methods. A lookup resolves the name to a path, then
// tries the open fonts, the list of known failures and finally the disk. Entries are keyed by path
// and size together, since SDL_ttf opens a font at one size. Without a font, measuring falls back
// to fixed proportions of the pixel size. A font pointer stays usable until its entry is evicted
// by a later get() or closed by clear(), so it should not be stored for long.
struct Key {
    std::string path;
    int size;
    friend auto operator<=>(const Key&, const Key&) = default;
};

// Each open entry holds an iterator to its own node in recent, so the map and the list must gain
// and lose entries together. Failures are kept by path alone: one failed size also stops attempts
// at other sizes not yet open.
struct Cache {
    std::map<Key, std::pair<TTF_Font*, std::list<Key>::iterator>> open;
    std::list<Key> recent;  // most recently used first
    std::set<std::string, std::less<>> failed;
    std::map<std::string, PairKerning, std::less<>> kerning;  // by font path
    bool initialised{false};
    bool unavailable{false};

    ~Cache() {
        for (auto& [key, entry] : open) {
            TTF_CloseFont(entry.first);
        }
    }
};

Cache& cache() {
    static Cache instance;
    return instance;
}

bool ready(Cache& c) {
    if (!c.initialised) {
        // Set before the attempt, so a failed start is logged once and not tried again.
        c.initialised = true;
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::error(std::string("The font system cannot start (") + TTF_GetError() +
                       "); texts are drawn as stand-in bars");
            c.unavailable = true;
        }
    }
    return !c.unavailable;
}

std::string fontPath(std::string_view name) {
    if (name == FontLibrary::kFallbackFont) {
        for (std::string_view file : FontLibrary::kFallbackFiles) {
            // The disk is probed on each call. When no candidate exists, the first path is still
            // returned, which lets get() report it as missing.
            if (std::filesystem::is_regular_file(file)) {
                return std::string(file);
            }
        }
        return std::string(FontLibrary::kFallbackFiles[0]);
    }
    Engine* engine = Engine::tryCurrent();
    const std::string fileName =
        "fonts/" + std::string(name.empty() ? FontLibrary::kDefaultFont : name) + ".ttf";
    // Without an engine the path comes from the assets folder fixed at build time.
    return (engine ? engine->resources().pathOf(fileName)
                   : std::filesystem::path(SUMAS_DEFAULT_ASSETS_DIR) / fileName)
        .string();
}

// A UTF-8 text's code points, counted by their lead bytes.
int codePoints(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, and only C3 counts.
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TTF_Font* FontLibrary::get(std::string_view name, int pixelSize) {
    Cache& c = cache();
    if (!ready(c)) {
        return nullptr;
    }
    // Clamping before the lookup makes sizes 600 and 512 share one entry.
    Key key{fontPath(name), std::clamp(pixelSize, kMinSize, kMaxSize)};
    if (auto found = c.open.find(key); found != c.open.end()) {
        // Splicing relinks the node without copying it, so the iterator stored in the entry stays
        // valid.
        c.recent.splice(c.recent.begin(), c.recent, found->second.second);
        return found->second.first;
    }
    if (c.failed.count(key.path) != 0) {
        return nullptr;
    }
    TTF_Font* font =
        std::filesystem::is_regular_file(key.path) ? TTF_OpenFont(key.path.c_str(), key.size) : nullptr;
    if (!font) {
        const bool missing = !std::filesystem::is_regular_file(key.path);
        Log::error("Font '" + std::string(name.empty() ? kDefaultFont : name) + "' (" + key.path + ") " +
                   (missing ? std::string("is missing") : "cannot be read: " + std::string(TTF_GetError())) +
                   "; its texts are drawn as stand-in bars");
        c.failed.insert(key.path);
        return nullptr;
    }
    // Evicting before the insertion keeps the number of open fonts within the limit.
    if (c.open.size() >= kMaxOpenFonts) {
        auto oldest = c.open.find(c.recent.back());
        TTF_CloseFont(oldest->second.first);
        // The map entry goes before the list node, whose key was used to find it.
        c.open.erase(oldest);
        c.recent.pop_back();
    }
    // The list takes its copy first, as the next line moves the key away.
    c.recent.push_front(key);
    c.open.emplace(std::move(key), std::make_pair(font, c.recent.begin()));
    return font;
}

bool FontLibrary::provides(TTF_Font* font, char32_t codePoint) {
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

Vec2 FontLibrary::measure(std::string_view name, int pixelSize, std::string_view text) {
    return measure(get(name, pixelSize), pixelSize, text);
}

Vec2 FontLibrary::measure(TTF_Font* font, int pixelSize, std::string_view text) {
    if (font) {
        int w = 0;
        int h = 0;
        // Empty text has width 0 but keeps the font's height, so an empty line still takes up
        // room.
        if (text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) == 0) {
            return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
        }
    }
    const float size = static_cast<float>(std::clamp(pixelSize, kMinSize, kMaxSize));
    // Five characters at size 20 are estimated as 0.55 * 20 * 5 = 55 wide and 1.2 * 20 = 24 high.
    return {0.55f * size * static_cast<float>(codePoints(text)), 1.2f * size};
}

float FontLibrary::advance(TTF_Font* font, int pixelSize, char32_t codePoint) {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (font &&
        TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) == 0) {
        return static_cast<float>(advance);
    }
    // The same 0.55 as in measure(), so summed estimated advances agree with the estimated width.
    return 0.55f * static_cast<float>(std::clamp(pixelSize, kMinSize, kMaxSize));
}

float FontLibrary::lineHeight(std::string_view name, int pixelSize) {
    if (TTF_Font* font = get(name, pixelSize)) {
        return static_cast<float>(TTF_FontLineSkip(font));
    }
    return 1.2f * static_cast<float>(std::clamp(pixelSize, kMinSize, kMaxSize));
}

// Invalidates every font pointer and kerning reference handed out. Forgetting the failures gives
// those files another try, but a font system that failed to start stays unavailable.
void FontLibrary::clear() {
    Cache& c = cache();
    for (auto& [key, entry] : c.open) {
        TTF_CloseFont(entry.first);
    }
    c.open.clear();
    c.recent.clear();
    c.failed.clear();
    c.kerning.clear();
}

// Keyed by path, so an empty name and the default font's name share one table. Map nodes do not
// move, so the reference survives later insertions.
PairKerning& FontLibrary::kerning(std::string_view name) {
    Cache& c = cache();
    std::string path = fontPath(name);
    auto found = c.kerning.find(path);
    if (found == c.kerning.end()) {
        found = c.kerning.emplace(std::move(path), PairKerning(std::string(name))).first;
    }
    return found->second;
}

}  // namespace engine::render
