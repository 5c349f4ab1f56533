#!/usr/bin/env bash
# Builds the C libraries of the web build with emscripten from Debian's source packages into a
# prefix: zlib, libpng, freetype, SDL2, SDL2_image (PNG only), SDL2_ttf (no harfbuzz), SDL2_mixer
# (WAV only) and pugixml. Sourced by tools/web, which sets PREFIX, SRC (the unpacked `apt-get
# source` trees) and WORK (scratch builds).
set -euo pipefail

jobs=$(nproc)
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
              -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)
zlib_args=(-DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include")

# The one unpacked tree of a source package (its folder name carries the version).
tree() {
  local found
  found=$(find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  [ -n "$found" ] || { echo "tools/web: no source tree of $1 under $SRC" >&2; exit 1; }
  echo "$found"
}

build_zlib() {
  rm -rf "$WORK/zlib" && cp -a "$(tree zlib)" "$WORK/zlib"
  (cd "$WORK/zlib"
   [ -f zconf.h.included ] && mv zconf.h.included zconf.h
   CFLAGS=-O2 emconfigure ./configure --static --prefix="$PREFIX" >/dev/null
   emmake make -j"$jobs" libz.a >/dev/null && emmake make install >/dev/null)
}
build_png() {
  emcmake cmake -S "$(tree libpng1.6)" -B "$WORK/png" "${cmake_common[@]}" "${zlib_args[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_ARM_NEON=off -DM_LIBRARY= >/dev/null
  cmake --build "$WORK/png" -j"$jobs" >/dev/null && cmake --install "$WORK/png" >/dev/null
}
build_freetype() {
  emcmake cmake -S "$(tree freetype)" -B "$WORK/freetype" "${cmake_common[@]}" "${zlib_args[@]}" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON >/dev/null
  cmake --build "$WORK/freetype" -j"$jobs" >/dev/null && cmake --install "$WORK/freetype" >/dev/null
}
build_sdl() {
  emcmake cmake -S "$(tree libsdl2)" -B "$WORK/sdl" "${cmake_common[@]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$WORK/sdl" -j"$jobs" >/dev/null && cmake --install "$WORK/sdl" >/dev/null
}
build_image() {
  emcmake cmake -S "$(tree libsdl2-image)" -B "$WORK/image" "${cmake_common[@]}" "${zlib_args[@]}" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" >/dev/null
  cmake --build "$WORK/image" -j"$jobs" >/dev/null && cmake --install "$WORK/image" >/dev/null
}
build_ttf() {
  emcmake cmake -S "$(tree libsdl2-ttf)" -B "$WORK/ttf" "${cmake_common[@]}" "${zlib_args[@]}" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" >/dev/null
  cmake --build "$WORK/ttf" -j"$jobs" >/dev/null && cmake --install "$WORK/ttf" >/dev/null
}
build_mixer() {
  emcmake cmake -S "$(tree libsdl2-mixer)" -B "$WORK/mixer" "${cmake_common[@]}" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON >/dev/null
  cmake --build "$WORK/mixer" -j"$jobs" >/dev/null && cmake --install "$WORK/mixer" >/dev/null
}
build_pugixml() {
  local src
  src=$(tree pugixml)
  mkdir -p "$WORK/pugixml" "$PREFIX/include" "$PREFIX/lib"
  em++ -O2 -std=c++17 -fexceptions -c "$src/src/pugixml.cpp" -o "$WORK/pugixml/pugixml.o"
  emar rcs "$PREFIX/lib/libpugixml.a" "$WORK/pugixml/pugixml.o"
  cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$PREFIX/include/"
}

for library in zlib png freetype sdl image ttf mixer pugixml; do
  echo "tools/web: building $library" >&2
  "build_$library"
done
