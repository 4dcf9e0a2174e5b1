# Install rules: the engine as a package other games build against (the
# library, its headers under include/kestrune, the program entry, a CMake
# package and pkg-config files) and, when the game is built, the player's
# install (the game, its data under share/kestrune, a desktop entry).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KESTRUNE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kestrune)
set(KESTRUNE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kestrune)
# In lower case like the data folder, whatever the project's name.
set(KESTRUNE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kestrune)

install(TARGETS kestrune kestrune-main EXPORT KestruneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kestrune)
install(DIRECTORY engine DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kestrune FILES_MATCHING PATTERN "*.h")
install(EXPORT KestruneTargets NAMESPACE Kestrune:: DESTINATION ${KESTRUNE_INSTALL_CMAKEDIR})

configure_package_config_file(cmake/KestruneConfig.cmake.in ${PROJECT_BINARY_DIR}/KestruneConfig.cmake
  INSTALL_DESTINATION ${KESTRUNE_INSTALL_CMAKEDIR} PATH_VARS KESTRUNE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KestruneConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KestruneConfig.cmake ${PROJECT_BINARY_DIR}/KestruneConfigVersion.cmake
  cmake/KestruneDependencies.cmake DESTINATION ${KESTRUNE_INSTALL_CMAKEDIR})

# The pkg-config files find the prefix from their own folder, so that the
# install can be moved.
file(RELATIVE_PATH KESTRUNE_PC_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
foreach(pc kestrune kestrune-main)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The font goes with the engine, whether or not the game does: games made
# with the engine draw with it too.
install(FILES data/ks-font.ttf data/ks-font-LICENSE.txt DESTINATION ${KESTRUNE_INSTALL_DATADIR})
# The licence and the references the README points to (the tutorial, the
# sprite, settings, events and bad-input pages), for users of the package.
install(FILES LICENSE DESTINATION ${KESTRUNE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${KESTRUNE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

if(KESTRUNE_BUILD_GAME)
  install(TARGETS kestrune-game ks-sprite-check ks-sprite-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES data/ks-config.txt data/ASSETS.md DESTINATION ${KESTRUNE_INSTALL_DATADIR})
  install(DIRECTORY data/sprites data/sfx data/music DESTINATION ${KESTRUNE_INSTALL_DATADIR})
  install(FILES cmake/kestrune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
