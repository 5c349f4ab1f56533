# pugixml of the web build's library prefix (built from Debian's source package by tools/web).
if(NOT TARGET pugixml::pugixml)
  add_library(pugixml::pugixml STATIC IMPORTED)
  set_target_properties(pugixml::pugixml PROPERTIES
    IMPORTED_LOCATION "${SUMAS_WEB_PREFIX}/lib/libpugixml.a"
    INTERFACE_INCLUDE_DIRECTORIES "${SUMAS_WEB_PREFIX}/include")
endif()
set(pugixml_FOUND TRUE)
