# How the targets are built. A clean build is what CI waits for, so with VEDRA_UNITY_BUILD each target compiles its
# sources in batches: the heavy headers (JSON, the test framework, the stream templates) are then parsed, and their
# templates generated, once per batch instead of once per source.
option(VEDRA_UNITY_BUILD "Compile each target's sources in batches (unity build)" OFF)
set(VEDRA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")

function(vedra_target_build_settings name)
  cmake_parse_arguments(ARG "" "UNITY_BATCH" "" ${ARGN})
  if(NOT ARG_UNITY_BATCH)
    set(ARG_UNITY_BATCH ${VEDRA_UNITY_BATCH_SIZE})
  endif()
  if(VEDRA_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_UNITY_BATCH})
    # A batch includes its sources as if they were headers, and GCC warns of a header's class that uses a type of
    # the anonymous namespace; a source on its own may do so.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Sources of one batch share their file-local names: a source whose file-local names clash with another's is compiled
# on its own with set_source_files_properties(<source> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON).

# vedra_add_library(name SOURCES ... [SHARED] [DEPS ...] [PRIVATE_DEPS ...] [UNITY_BATCH n]): a library whose
# headers are included from the repository root, e.g. #include "platform/core/RunLoop.h". Every library a shared one
# links is shared too, so that a process holds one copy of each (the test shared_library_symbols checks it).
function(vedra_add_library name)
  cmake_parse_arguments(ARG "SHARED" "UNITY_BATCH" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY VEDRA_SHARED_LIBRARIES ${name})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  vedra_target_build_settings(${name} UNITY_BATCH ${ARG_UNITY_BATCH})
endfunction()

# vedra_add_test(name SOURCES ... DEPS ... [UNITY_BATCH n]): one GoogleTest executable, run by CTest in shards
# (GoogleTest's own sharding) rather than once per case: with the sanitizers a program's start costs more than most of
# its cases, so every case leaves the process as it found it. A shard runs a fixed share of the cases in one process;
# the log names every case, and each shard writes test-results/<name>-<shard>.xml in the build folder. One case on
# its own: the program with --gtest_filter.
function(vedra_add_test name)
  if(NOT VEDRA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "UNITY_BATCH" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  vedra_target_build_settings(${name} UNITY_BATCH ${ARG_UNITY_BATCH})
  # Position-dependent: the sanitizers' data of a large test program needs millions of relocations at each start
  # (about a second and a half for the app's journeys) when the program is position-independent.
  target_link_options(${name} PRIVATE -no-pie)
  # About one shard per three test files, at least two and at most eight, so that the large programs and those with
  # long journeys spread over the cores.
  list(LENGTH ARG_SOURCES files)
  math(EXPR shards "(${files} + 2) / 3")
  if(shards LESS 2)
    set(shards 2)
  elseif(shards GREATER 8)
    set(shards 8)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(test ${name}-${shard})
    add_test(NAME ${test} COMMAND ${name} --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${test}.xml)
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# vedra_add_area(name [TESTS_ONE_FILE_AT_A_TIME] [DEPS ...] [PRIVATE_DEPS ...] [TEST_DEPS ...]): one feature area (a domain, the app's UI kit, a
# subsystem of screens) as one library `name` of every source below this folder and one test program `name_tests` of
# every source in a tests/ folder below it. A subfolder with a CMakeLists.txt of its own is another area and stays
# out. A new screen or component is new files, not new targets.
function(vedra_add_area name)
  cmake_parse_arguments(ARG "TESTS_ONE_FILE_AT_A_TIME" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${here} ${here}/*.cpp)
  file(GLOB_RECURSE others CONFIGURE_DEPENDS RELATIVE ${here} ${here}/*/CMakeLists.txt)
  foreach(other IN LISTS others)
    get_filename_component(folder ${other} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(tests ${sources})
  list(FILTER tests INCLUDE REGEX "(^|/)tests/")
  list(FILTER sources EXCLUDE REGEX "(^|/)tests/")
  vedra_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  if(tests)
    vedra_add_test(${name}_tests SOURCES ${tests} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
  if(ARG_TESTS_ONE_FILE_AT_A_TIME AND TARGET ${name}_tests)
    set_property(TARGET ${name}_tests PROPERTY UNITY_BUILD OFF)
  endif()
endfunction()

# vedra_add_benchmark(name SOURCES ... DEPS ...): a Google Benchmark executable, built by the release preset and run by
# hand; ./test builds none.
function(vedra_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  vedra_target_build_settings(${name})
endfunction()
