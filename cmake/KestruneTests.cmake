# Test suites: one executable per folder under tests/. Files whose name ends
# in WindowTest.cpp need an X display and go into a separate executable
# labelled "window", whose every test starts an Xvfb server of its own;
# everything else runs without a display. Every test runs
# in its own process (gtest_discover_tests), so singletons start fresh.
find_package(GTest REQUIRED)
include(GoogleTest)

# A test's own code is mostly assertion macros: optimising it and keeping
# its full debug information cost much of a build's time and make the
# engine it checks (built as configured) no different. In an optimised
# build the tests compile lighter, with line tables for their traces.
# The headers that nearly every test includes are compiled once, for the
# test support library, and every test program reuses them.
function(kestrune_test_target target)
  kestrune_warnings(${target})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>)
  if(target STREQUAL kestrune-test-support)
    kestrune_precompiled_headers(${target} <gtest/gtest.h> <algorithm> <filesystem> <functional> <string> <vector>)
  else()
    target_precompile_headers(${target} REUSE_FROM kestrune-test-support)
  endif()
endfunction()

file(GLOB KESTRUNE_TEST_SUPPORT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(kestrune-test-support STATIC ${KESTRUNE_TEST_SUPPORT} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.h)
set_target_properties(kestrune-test-support PROPERTIES LINKER_LANGUAGE CXX)
if(NOT X11_Xdamage_FOUND)
  message(FATAL_ERROR "The tests need the X DAMAGE extension's library (libxdamage-dev): scripts/install-deps.sh installs it")
endif()
# DAMAGE lets the tests count the frames a program presents (FrameCounter).
target_link_libraries(kestrune-test-support PUBLIC kestrune-gameplay Kestrune::kestrune GTest::gtest X11::Xdamage)
kestrune_test_target(kestrune-test-support)
target_compile_definitions(kestrune-test-support PUBLIC
  KESTRUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  KESTRUNE_BINARY_DIR="${PROJECT_BINARY_DIR}")

set(KESTRUNE_TEST_ENVIRONMENT "ALSOFT_DRIVERS=null")

# For the scripts that drive the real program in a window: waits until the
# window has presented a number of frames, that is until the game took steps.
add_executable(ks-wait-frames ${PROJECT_SOURCE_DIR}/tests/support/main/WaitFramesMain.cpp)
kestrune_test_target(ks-wait-frames)
target_link_libraries(ks-wait-frames PRIVATE kestrune-test-support)
set(KESTRUNE_SCRIPT_TEST_ENVIRONMENT ${KESTRUNE_TEST_ENVIRONMENT} "KESTRUNE_WAIT_FRAMES=$<TARGET_FILE:ks-wait-frames>")

function(kestrune_test_suite folder)
  file(GLOB all_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  set(plain_sources)
  set(window_sources)
  foreach(source ${all_sources})
    if(source MATCHES "WindowTest\\.cpp$")
      list(APPEND window_sources ${source})
    else()
      list(APPEND plain_sources ${source})
    endif()
  endforeach()
  if(plain_sources)
    add_executable(tests-${folder} ${plain_sources})
    kestrune_test_target(tests-${folder})
    target_link_libraries(tests-${folder} PRIVATE kestrune-test-support GTest::gtest_main)
    gtest_discover_tests(tests-${folder}
      TEST_PREFIX "${folder}."
      DISCOVERY_TIMEOUT 120
      PROPERTIES LABELS "headless" ENVIRONMENT "${KESTRUNE_TEST_ENVIRONMENT}" TIMEOUT 300)
  endif()
  if(window_sources)
    # Their own main gives every test an X server of its own, so that they
    # run in parallel.
    add_executable(tests-${folder}-window ${window_sources} ${PROJECT_SOURCE_DIR}/tests/support/main/WindowTestMain.cpp)
    kestrune_test_target(tests-${folder}-window)
    # XTest fakes keys and buttons where xdotool would be too slow.
    target_link_libraries(tests-${folder}-window PRIVATE kestrune-test-support GTest::gtest X11::Xtst)
    gtest_discover_tests(tests-${folder}-window
      TEST_PREFIX "${folder}.window."
      DISCOVERY_TIMEOUT 120
      PROPERTIES LABELS "window" ENVIRONMENT "${KESTRUNE_TEST_ENVIRONMENT}" TIMEOUT 300)
  endif()
endfunction()

foreach(folder core presentation world io app game program)
  kestrune_test_suite(${folder})
endforeach()
# forkpty, for the tests that give the program a terminal of their own.
target_link_libraries(tests-program PRIVATE util)

# Tests of the real program run by scripts: each script under
# tests/<folder> is one test named <folder>.<script>, given the game and its
# data folder.
# COST is the seconds a script takes about: see KestruneLongTests.cmake.
function(kestrune_add_script_tests folder labels timeout cost)
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.sh)
  foreach(script ${scripts})
    get_filename_component(script_name ${script} NAME_WE)
    add_test(NAME ${folder}.${script_name}
      COMMAND bash ${script} $<TARGET_FILE:kestrune-game> ${PROJECT_SOURCE_DIR}/data)
    set_tests_properties(${folder}.${script_name} PROPERTIES
      LABELS "${labels}" ENVIRONMENT "${KESTRUNE_SCRIPT_TEST_ENVIRONMENT}" TIMEOUT ${timeout} COST ${cost})
  endforeach()
endfunction()

# End-to-end tests: each script under tests/e2e starts the game in a real
# window, on an X server of its own, and drives it like a player.
kestrune_add_script_tests(e2e "window" 600 20)
# The game in a terminal: each script under tests/terminal plays it in a
# tmux pane of its own tmux server, so they run in parallel. No X display
# is needed.
kestrune_add_script_tests(terminal "headless;terminal" 300 8)

# The soak test: the whole game played by a bot for 100000 steps. Labelled
# "soak" rather than "headless" so that the test command runs it on its own,
# in the sanitizer build, and shows its figures.
add_executable(tests-soak ${PROJECT_SOURCE_DIR}/tests/soak/SoakTest.cpp)
kestrune_test_target(tests-soak)
target_link_libraries(tests-soak PRIVATE kestrune-test-support GTest::gtest_main)
gtest_discover_tests(tests-soak
  TEST_PREFIX "soak."
  DISCOVERY_TIMEOUT 120
  PROPERTIES LABELS "soak" ENVIRONMENT "${KESTRUNE_TEST_ENVIRONMENT}" TIMEOUT 1800)

# A program that links the engine but never the game loop registers for
# steps: the check first makes sure that the linker really left the game
# manager out.
add_executable(tests-step-without-game-loop ${PROJECT_SOURCE_DIR}/tests/program/unlinked/step-without-game-loop.cpp)
kestrune_warnings(tests-step-without-game-loop)
target_link_libraries(tests-step-without-game-loop PRIVATE Kestrune::kestrune)
add_test(NAME program.step-without-game-loop COMMAND bash -c
  "! nm -C \"$1\" | grep -q 'ks::GameManager::' && ! nm -C \"$1\" | grep -q 'ks::InputManager::' && \"$1\""
  -- $<TARGET_FILE:tests-step-without-game-loop>)
set_tests_properties(program.step-without-game-loop PROPERTIES LABELS "headless"
  ENVIRONMENT "KESTRUNE_LOG=${PROJECT_BINARY_DIR}/step-without-game-loop.log")

# The engine's layers: the real tree passes the include check, and a tree
# with one include reaching up a layer is caught with its file and line.
add_test(NAME layers.engine COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh ${PROJECT_SOURCE_DIR})
add_test(NAME layers.planted-include
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh ${PROJECT_SOURCE_DIR}/tests/program/fixtures/planted-include)
set_tests_properties(layers.planted-include PROPERTIES
  PASS_REGULAR_EXPRESSION "engine/world/Planted.cpp:2: the world layer includes engine/app/GameManager.h from the app layer above it")
# The game's files: no circle of includes among them, and a planted circle
# is caught with its units.
add_test(NAME layers.game COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-game-structure.sh ${PROJECT_SOURCE_DIR})
add_test(NAME layers.planted-game-circle COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-game-structure.sh
  ${PROJECT_SOURCE_DIR}/tests/program/fixtures/planted-game-circle)
set_tests_properties(layers.planted-game-circle PROPERTIES
  PASS_REGULAR_EXPRESSION "include each other in a circle:\n  Round\n  Score\n  Ship\n")
set_tests_properties(layers.engine layers.planted-include layers.game layers.planted-game-circle PROPERTIES
  LABELS "headless")

# Games compile without the window library's or the terminal library's
# headers: the shoot-'em-up and the maze reach none of them through the
# engine's headers; and the check does catch a source that reaches one.
add_test(NAME headers.games-without-platform-headers
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-game-headers.sh ${CMAKE_CXX_COMPILER} ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/examples/maze/src)
add_test(NAME headers.planted-window-header
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-game-headers.sh ${CMAKE_CXX_COMPILER} ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/tests/program/fixtures/planted-window-header.cpp)
set_tests_properties(headers.planted-window-header PROPERTIES
  PASS_REGULAR_EXPRESSION "planted-window-header.cpp: .*/SFML/Graphics/RenderWindow.hpp")
set_tests_properties(headers.games-without-platform-headers headers.planted-window-header PROPERTIES LABELS "headless")

# The engine as other games get it: the build installed into a prefix of its
# own, the installed game played from an empty folder and the example game
# built against the installed package; and Kestrune taken in by another
# project as a subdirectory. Labelled "package": the test command runs them
# once, in the plain build; those that open a window start their own Xvfb.
set(KESTRUNE_PACKAGE_TEST_DIR ${PROJECT_BINARY_DIR}/package-test)
add_test(NAME package.install
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/install.sh ${PROJECT_BINARY_DIR} ${KESTRUNE_PACKAGE_TEST_DIR}/prefix)
set_tests_properties(package.install PROPERTIES FIXTURES_SETUP kestrune-installed)
set(KESTRUNE_PACKAGE_TESTS package.install)
foreach(script installed-game pkg-config example-game)
  add_test(NAME package.${script} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/${script}.sh
    ${KESTRUNE_PACKAGE_TEST_DIR}/prefix ${KESTRUNE_PACKAGE_TEST_DIR}/${script})
  set_tests_properties(package.${script} PROPERTIES FIXTURES_REQUIRED kestrune-installed)
  list(APPEND KESTRUNE_PACKAGE_TESTS package.${script})
endforeach()
add_test(NAME package.subdirectory COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/subdirectory.sh
  ${PROJECT_SOURCE_DIR} ${KESTRUNE_PACKAGE_TEST_DIR}/subdirectory)
list(APPEND KESTRUNE_PACKAGE_TESTS package.subdirectory)
set_tests_properties(${KESTRUNE_PACKAGE_TESTS} PROPERTIES
  LABELS "package" ENVIRONMENT "${KESTRUNE_SCRIPT_TEST_ENVIRONMENT}" TIMEOUT 900)
set_tests_properties(package.subdirectory PROPERTIES COST 90)
set_tests_properties(package.example-game PROPERTIES COST 35)

# The documentation: the API reference builds without a warning (and a
# planted undocumented member is caught), and the tutorial's code is the
# example's real code (and a stale block is caught with its line).
add_test(NAME docs.api-reference COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/docs.sh ${PROJECT_BINARY_DIR})
add_test(NAME docs.planted-undocumented COMMAND bash ${PROJECT_SOURCE_DIR}/tests/docs/planted-undocumented.sh
  ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/docs-test/planted)
add_test(NAME docs.tutorial COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-tutorial.sh ${PROJECT_SOURCE_DIR}/docs/tutorial.md)
add_test(NAME docs.stale-tutorial COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-tutorial.sh
  ${PROJECT_SOURCE_DIR}/tests/docs/fixtures/stale-tutorial.md ${PROJECT_SOURCE_DIR})
set_tests_properties(docs.stale-tutorial PROPERTIES
  PASS_REGULAR_EXPRESSION "stale-tutorial.md:10: the code block is not in examples/maze/src/Wall.cpp")
set_tests_properties(docs.api-reference docs.planted-undocumented docs.tutorial docs.stale-tutorial PROPERTIES
  LABELS "headless")

# The discovered tests are known to ctest only when it runs, so their costs
# are set by a file it reads after theirs.
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_SOURCE_DIR}/cmake/KestruneLongTests.cmake)
