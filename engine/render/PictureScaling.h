// Scaling a part of a picture once to the size it is drawn at, so that painting it is a plain copy
// of pixels: large reductions first halve the picture with a 2x2 average (as often as it stays at
// least the target size) and the rest is bilinear, which keeps detail without the shimmer of
// sampling a large picture sparsely.
#pragma once

struct SDL_Surface;
struct SDL_Rect;

namespace engine::render {

// A new RGBA32 surface (the caller frees it) of width x height holding the area of source scaled;
// nullptr when SDL cannot make it. source must be RGBA32.
SDL_Surface* scaledCopy(SDL_Surface* source, const SDL_Rect& area, int width, int height);

// True when every pixel of the surface (RGBA32) is fully opaque.
bool isOpaque(SDL_Surface* surface);

}  // namespace engine::render
