# The web (WebAssembly) build, configured through emscripten's toolchain (emcmake, or the "web"
# preset) with SUMAS_WEB_PREFIX naming the library prefix that `tools/web deps` builds: the SDL2
# family, zlib, libpng, freetype and pugixml as static libraries, and links to the host's
# header-only C++ libraries (Boost.JSON, fmt, spdlog, fast_float).
if(NOT SUMAS_WEB_PREFIX OR NOT EXISTS "${SUMAS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build needs SUMAS_WEB_PREFIX, the library prefix of `tools/web deps`")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SUMAS_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SUMAS_WEB_PREFIX}")
# SDL2_image, SDL2_ttf and SDL2_mixer install no package files when built with CMake: these name
# them, with the static libraries each needs after it.
set(web_pkgconfig ${CMAKE_BINARY_DIR}/web-pkgconfig)
foreach(package "SDL2_image|-lSDL2_image -lpng16 -lz" "SDL2_ttf|-lSDL2_ttf -lfreetype -lz" "SDL2_mixer|-lSDL2_mixer")
  string(REPLACE "|" ";" package "${package}")
  list(GET package 0 name)
  list(GET package 1 libs)
  file(WRITE ${web_pkgconfig}/${name}.pc
       "Name: ${name}\nDescription: ${name} of the web library prefix\nVersion: 2\nRequires: sdl2\n"
       "Libs: -L${SUMAS_WEB_PREFIX}/lib ${libs}\nCflags: -I${SUMAS_WEB_PREFIX}/include/SDL2\n")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${web_pkgconfig}:${SUMAS_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(pugixml_DIR "${PROJECT_SOURCE_DIR}/cmake/web/pugixml")
find_package(PkgConfig REQUIRED)

# Exceptions are off by default in emscripten; the code uses them. Every source sees the compatibility
# header for what the browser's C++ library lacks, and <coroutine> from engine/compat/web.
# The compiler warns at each coroutine that it finds the coroutine traits in std::experimental,
# where this C++ library keeps them (engine/compat/web/coroutine).
add_compile_options(-fexceptions "SHELL:-include ${PROJECT_SOURCE_DIR}/engine/compat/LibraryCompat.h"
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/engine/compat/web" "${SUMAS_WEB_PREFIX}/include")

# fmt and spdlog header-only; Boost.JSON's sources in one file of the compatibility library, which
# also holds the floating-point number conversion.
add_library(sumas_web_headers INTERFACE)
target_compile_definitions(sumas_web_headers INTERFACE FMT_HEADER_ONLY SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
add_library(sumas_web_compat STATIC ${PROJECT_SOURCE_DIR}/engine/compat/LibraryCompat.cpp
                                    ${PROJECT_SOURCE_DIR}/engine/compat/BoostJsonLibrary.cpp)
target_include_directories(sumas_web_compat PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(sumas_web_compat PUBLIC sumas_web_headers)
add_library(Boost::json ALIAS sumas_web_compat)
add_library(fmt::fmt ALIAS sumas_web_compat)
add_library(spdlog::spdlog ALIAS sumas_web_headers)

