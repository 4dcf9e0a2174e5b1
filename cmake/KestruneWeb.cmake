# The web build, made with Emscripten (scripts/build-web.sh): the engine,
# the shoot-'em-up and the maze example as pages of static files, each game
# an HTML page with its wasm, its JavaScript and its data package. The page
# draws, reads input and plays sound through the browser's own APIs (see
# web/kestrune-library.js), so SFML, curses, OpenAL, X11, FreeType and the
# sockets stay out: the desktop's screens and what serves only them are left
# out by name, and any other source that, or whose own header, includes one
# of those libraries' headers.
set(KESTRUNE_NATIVE_ONLY
    "/(Window|Terminal|PlatformTerminal|Sfml)[A-Za-z]*\\.cpp$|/(CharacterBatch|CharacterLayers|GlyphFit|FontCoverageFreeType|DisplayManagerWindow|PlatformDisplay|PlatformInput|PlatformAudio)\\.cpp$")
set(KESTRUNE_NATIVE_INCLUDE
    "#include <(SFML/|AL/|X11/|ft2build|curses|ncurses|term\\.h|sys/socket|netinet/|arpa/|netdb)")

function(kestrune_web_sources out)
  set(kept)
  foreach(source ${ARGN})
    if(source MATCHES "${KESTRUNE_NATIVE_ONLY}")
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
    set(native OFF)
    foreach(file ${source} ${header})
      if(EXISTS ${file})
        file(STRINGS ${file} lines REGEX "${KESTRUNE_NATIVE_INCLUDE}")
        if(lines)
          set(native ON)
        endif()
      endif()
    endforeach()
    if(NOT native)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE KESTRUNE_ALL_ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(REMOVE_ITEM KESTRUNE_ALL_ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/engine/app/main.cpp)
kestrune_web_sources(KESTRUNE_ENGINE_SOURCES ${KESTRUNE_ALL_ENGINE_SOURCES})

# Both builds compute the same results: no multiply-add is fused, so that
# a replay recorded natively plays to the same facts in the page.
set(KESTRUNE_WEB_COMPILE_OPTIONS -Wall -Wextra -ffp-contract=off)

add_library(kestrune STATIC ${KESTRUNE_ENGINE_SOURCES})
target_compile_options(kestrune PRIVATE ${KESTRUNE_WEB_COMPILE_OPTIONS})
kestrune_quick_compile(kestrune)
target_include_directories(kestrune PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_features(kestrune PUBLIC cxx_std_20)

file(GLOB_RECURSE KESTRUNE_GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(kestrune-gameplay STATIC ${KESTRUNE_GAME_SOURCES})
target_compile_options(kestrune-gameplay PRIVATE ${KESTRUNE_WEB_COMPILE_OPTIONS})
kestrune_quick_compile(kestrune-gameplay)
target_link_libraries(kestrune-gameplay PUBLIC kestrune)

file(GLOB KESTRUNE_MAZE_SOURCES CONFIGURE_DEPENDS examples/maze/src/*.cpp)
add_library(kestrune-maze-play STATIC ${KESTRUNE_MAZE_SOURCES})
target_compile_options(kestrune-maze-play PRIVATE ${KESTRUNE_WEB_COMPILE_OPTIONS})
kestrune_quick_compile(kestrune-maze-play)
target_link_libraries(kestrune-maze-play PUBLIC kestrune)

# One page per program: NAME.html, NAME.js, NAME.wasm and NAME.data, the data
# package holding the game's data folder (and the engine's font) as /data,
# where the page starts the game, with the replays given after the data
# folder in /data/replays.
function(kestrune_web_page name main_source library data_folder)
  set(staged ${CMAKE_CURRENT_BINARY_DIR}/${name}-data)
  set(copy_replays)
  if(ARGN)
    set(copy_replays COMMAND ${CMAKE_COMMAND} -E copy ${ARGN} ${staged}/replays/)
  endif()
  add_custom_target(${name}-data-stage
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staged}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${data_folder} ${staged}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/replays
    ${copy_replays}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/ks-font.ttf ${staged}/ks-font.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/ks-font-LICENSE.txt ${staged}/
    COMMENT "Staging the data of ${name}")
  add_executable(${name} ${main_source})
  add_dependencies(${name} ${name}-data-stage)
  set_target_properties(${name} PROPERTIES SUFFIX .html)
  target_compile_options(${name} PRIVATE ${KESTRUNE_WEB_COMPILE_OPTIONS})
  target_compile_definitions(${name} PRIVATE KESTRUNE_GAME_NAME="${name}")
  target_link_libraries(${name} PRIVATE ${library} kestrune)
  target_link_options(${name} PRIVATE
    --js-library ${PROJECT_SOURCE_DIR}/web/kestrune-library.js
    --shell-file ${PROJECT_SOURCE_DIR}/web/page.html
    --preload-file ${staged}@/data
    --exclude-file "*.sh"
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_FUNCTIONS=_main,_ks_web_screen_text
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,callMain
    -sINVOKE_RUN=0
    -sMINIFY_HTML=0)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/kestrune-library.js ${PROJECT_SOURCE_DIR}/web/page.html)
endfunction()

kestrune_web_page(kestrune-game engine/app/main.cpp kestrune-gameplay ${PROJECT_SOURCE_DIR}/data
  ${PROJECT_SOURCE_DIR}/tests/program/fixtures/replays/lost-game.replay
  ${PROJECT_SOURCE_DIR}/tests/program/fixtures/replays/boss-fall.replay)
kestrune_web_page(kestrune-maze engine/app/main.cpp kestrune-maze-play ${PROJECT_SOURCE_DIR}/examples/maze/data
  ${PROJECT_SOURCE_DIR}/examples/maze/tests/short-game.replay)

# The bullet storm in a page, for its figures (tests/web/measure.js).
file(GLOB KESTRUNE_TOOL_SUPPORT_SOURCES CONFIGURE_DEPENDS tools/support/*.cpp)
add_library(kestrune-tool-support STATIC ${KESTRUNE_TOOL_SUPPORT_SOURCES})
target_compile_options(kestrune-tool-support PRIVATE ${KESTRUNE_WEB_COMPILE_OPTIONS})
kestrune_quick_compile(kestrune-tool-support)
target_link_libraries(kestrune-tool-support PUBLIC kestrune-gameplay kestrune)
kestrune_web_page(ks-bullet-storm tools/ks-bullet-storm.cpp kestrune-tool-support ${PROJECT_SOURCE_DIR}/data)
