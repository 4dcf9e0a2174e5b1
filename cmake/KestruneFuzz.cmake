# libFuzzer fuzzers: every fuzz/*.cpp becomes a program of the same name that
# feeds arbitrary bytes to one reader of the engine. They need clang
# (CC=clang CXX=clang++) and are built instead of the tests, in a folder of
# their own; scripts/fuzz.sh builds and runs them. The engine itself is
# compiled with coverage instrumentation and AddressSanitizer +
# UndefinedBehaviorSanitizer, so a memory error, undefined behaviour or leak
# in it ends a run with the input that caused it.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KESTRUNE_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

# Comparison tracing hands libFuzzer the operands of every comparison, which
# it writes into inputs as raw bytes (with value profiling off, its only use).
# That helps where the input is binary: the network's messages begin with
# their size in bytes. The other readers read text, whose numbers are
# compared only after they were converted from decimal, where raw bytes never
# help; there the tracing cost a fifth of every run, and it is left out.
file(GLOB KESTRUNE_BINARY_INPUT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/io/*.cpp)
set_source_files_properties(${KESTRUNE_BINARY_INPUT_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/fuzz-network.cpp
  PROPERTIES COMPILE_OPTIONS -fsanitize-coverage=trace-cmp)

file(GLOB KESTRUNE_FUZZ_SUPPORT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/support/*.cpp)
add_library(kestrune-fuzz-support STATIC ${KESTRUNE_FUZZ_SUPPORT})
target_link_libraries(kestrune-fuzz-support PUBLIC Kestrune::kestrune)
kestrune_warnings(kestrune-fuzz-support)

file(GLOB KESTRUNE_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
set(KESTRUNE_FUZZERS)
foreach(fuzz_source ${KESTRUNE_FUZZ_SOURCES})
  get_filename_component(fuzz_name ${fuzz_source} NAME_WE)
  add_executable(${fuzz_name} ${fuzz_source})
  kestrune_warnings(${fuzz_name})
  target_link_libraries(${fuzz_name} PRIVATE kestrune-fuzz-support)
  target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
  list(APPEND KESTRUNE_FUZZERS ${fuzz_name})
endforeach()
# "cmake --build <folder> --target kestrune-fuzzers" builds every fuzzer and
# nothing else.
add_custom_target(kestrune-fuzzers DEPENDS ${KESTRUNE_FUZZERS})
