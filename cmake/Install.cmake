# Installs the platform client for other games: the engine layer, the framework and the platform
# client (headers, static libraries and the assets the client reads at run time) with a CMake
# package, so that a game says find_package(VorsaPlatform CONFIG REQUIRED) and links
# VorsaPlatform::platform. The game and the app of this repository are not part of it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VORSA_PLATFORM_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VorsaPlatform)
set(VORSA_PLATFORM_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/VorsaPlatform/assets)

# Installing from a tree that was configured but not built would stop at the first missing library
# with little to go on: name what to do instead.
install(CODE "
  foreach(library \"$<TARGET_FILE:engine>\" \"$<TARGET_FILE:framework>\" \"$<TARGET_FILE:platform>\")
    if(NOT EXISTS \"\${library}\")
      message(FATAL_ERROR \"\${library} is not built yet: build first (cmake --build <build folder>), then install\")
    endif()
  endforeach()")
install(TARGETS engine framework platform EXPORT VorsaPlatformTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VorsaPlatform)
foreach(layer engine framework platform)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${layer} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VorsaPlatform
          FILES_MATCHING PATTERN "*.h")
endforeach()

# The client's assets: fonts, language files, its panel pictures and sounds. The game's own
# pictures and sounds stay with the game.
set(VORSA_GAME_ONLY_PICTURES
    BackgroundCover
    BackgroundLevelSelect
    BackgroundPlay
    BarMarker
    ButtonContinue
    ButtonPlayAgain
    ButtonLeave
    ButtonStay
    ClockBadge
    ClockBadgeWarning
    CountBadge
    GameLogoEnglish
    GoalBadge
    LevelTileLocked
    LevelTileOpen
    LevelTileShadow
    NumberTile
    NumberTileOff
    NumberTileOn
    OfflineBadge
    ProgressBarFill
    ProgressBarFillHorizontal
    ProgressBarFrame
    ProgressBarFrameHorizontal
    ResultsPanel
    StarBronze
    StarBronzeGlow
    StarEmpty
    StarGoldGlow
    StarSilver
    StarSilverGlow
    StarSlot
    TileOnMark
    TileShadow
    TotalBadge
    TotalBadgeOver
)
set(VORSA_GAME_ONLY_SOUNDS
    CountdownBeep
    CountdownStart
    LevelOpen
    PlayLoop
    TimeEnded
    TimeEnding
    Typewriter
)
set(game_only_patterns)
foreach(name ${VORSA_GAME_ONLY_PICTURES})
  list(APPEND game_only_patterns PATTERN "pictures/${name}.png" EXCLUDE)
endforeach()
foreach(name ${VORSA_GAME_ONLY_SOUNDS})
  list(APPEND game_only_patterns PATTERN "sounds/${name}.wav" EXCLUDE)
endforeach()
# The game's spoken prompts (VoiceEs7.wav ...).
list(APPEND game_only_patterns PATTERN "sounds/Voice*.wav" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${VORSA_PLATFORM_ASSETS_DIR} ${game_only_patterns})

install(EXPORT VorsaPlatformTargets NAMESPACE VorsaPlatform:: DESTINATION ${VORSA_PLATFORM_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VorsaPlatformConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VorsaPlatformConfig.cmake
                              INSTALL_DESTINATION ${VORSA_PLATFORM_CMAKE_DIR}
                              PATH_VARS VORSA_PLATFORM_ASSETS_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VorsaPlatformConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VorsaPlatformConfig.cmake
              ${PROJECT_BINARY_DIR}/VorsaPlatformConfigVersion.cmake
        DESTINATION ${VORSA_PLATFORM_CMAKE_DIR})
