# What the engine library links with, found the same way when Kestrune is
# built and when a game finds the installed package: SFML 2.5 for the
# window, sound and input, X11, OpenAL itself (to find out at start-up
# whether a playback device exists), FreeType (to tell which characters
# the font has glyphs for) and the curses library with wide characters and
# extended colours (to draw the grid in a terminal).
find_package(SFML 2.5 COMPONENTS graphics window system audio REQUIRED)
find_package(X11 REQUIRED)
find_package(OpenAL REQUIRED)
if(NOT TARGET OpenAL::OpenAL)
  # CMake before 3.25 finds OpenAL without making a target for it.
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  set_target_properties(OpenAL::OpenAL PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${OPENAL_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${OPENAL_LIBRARY}")
endif()
find_package(Freetype REQUIRED)
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::NCURSESW)
  pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET GLOBAL ncursesw)
endif()
