// The named pictures of the app: "StarGold" is the file pictures/StarGold.png under the assets
// folder. A picture is read once and kept while there is room (kByteBudget bytes of pixels, counted
// at their decoded size; beyond that the least recently used pictures nobody holds are dropped).
// Getting a picture reads only its size: its pixels are decoded when it is first drawn (see
// Texture.h), so a screen decodes just what it shows. A missing, unreadable or oversized picture is
// logged once and replaced by a stand-in: a magenta and white checkerboard.
#pragma once

#include "engine/render/Texture.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine::render {

class PictureLibrary {
  public:
    static constexpr std::size_t kByteBudget = std::size_t{256} << 20;

    // The picture of a name, or the stand-in; nullptr for the empty name (nothing to draw).
    static std::shared_ptr<const Texture> get(std::string_view name);
    // True when the name has a picture file of its own, not the stand-in (a file whose header reads
    // but whose pixels do not decode shows the stand-in when drawn, logged then).
    static bool has(std::string_view name);
    // The picture drawn where one is missing.
    static const std::shared_ptr<const Texture>& standIn();
    // Forgets every kept picture (a later get reads the file again).
    static void clear();
};

}  // namespace engine::render
