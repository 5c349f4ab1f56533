// Encoded pictures for the sibling-app tests: a PNG of one colour, as the icons plugin hands out.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace platform_testing {

// The PNG bytes of a width x height picture of one colour; "" when it cannot be made.
inline std::string PngBytes(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) {
        return {};
    }
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, red, green, blue, 255));
    std::string bytes;
    // SDL has no growing memory stream, so the picture is written into a buffer large enough for
    // any small test picture.
    std::string buffer(std::size_t{64} * 1024, '\0');
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (memory != nullptr && IMG_SavePNG_RW(picture, memory, 0) == 0) {
        bytes = buffer.substr(0, static_cast<std::size_t>(SDL_RWtell(memory)));
    }
    if (memory != nullptr) {
        SDL_RWclose(memory);
    }
    SDL_FreeSurface(picture);
    return bytes;
}

}  // namespace platform_testing
