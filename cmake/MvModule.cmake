# Helpers every module uses: one static library per module folder, one test
# executable per test file group, benchmarks when Google Benchmark is present.
include_guard(GLOBAL)

# The reference data the tests read: MV_SHARED_DATA when set at configure time,
# else a shared data folder beside the checkout when there is one, else the
# project's own (dados/: the schema package scripts/setup installs, the tax
# service lists).
if(DEFINED ENV{MV_SHARED_DATA} AND NOT "$ENV{MV_SHARED_DATA}" STREQUAL "")
  set(MV_TEST_DATA "$ENV{MV_SHARED_DATA}")
elseif(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/../shared/data/schemas/nfe")
  set(MV_TEST_DATA "${PROJECT_SOURCE_DIR}/../shared/data")
else()
  set(MV_TEST_DATA "${PROJECT_SOURCE_DIR}/dados")
endif()

# Environment every test runs with.
set(MV_TEST_ENV
  "MV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  "MV_SHARED_DATA=${MV_TEST_DATA}"
  "QT_QPA_PLATFORM=offscreen"
)

# mv_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(mv_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# mv_test(<target> SOURCES ... [DEPS ...] [ENV ...])
# Builds one GoogleTest executable and registers it with CTest.
function(mv_test target)
  if(NOT MV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "${MV_TEST_ENV};${ARG_ENV}"
    TIMEOUT ${ARG_TIMEOUT})
endfunction()

# mv_benchmark(<target> SOURCES ... [DEPS ...])
# Benchmarks build with the tests but are run by hand from the build folder.
function(mv_benchmark target)
  if(NOT MV_BUILD_BENCHMARKS OR NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# mv_tests_folder([folder])
# Adds a module's test folder only when tests are built, so a test folder may
# act on its own targets without guarding each line (the demo builds tests off).
macro(mv_tests_folder)
  if(MV_BUILD_TESTS)
    if(${ARGC} GREATER 0)
      add_subdirectory(${ARGV0})
    else()
      add_subdirectory(tests)
    endif()
  endif()
endmacro()
