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

# Every test gets a lock folder of its own for the embedded engine, below its
# work folder: the engine's shared memory (lock table, user mapping, trace)
# lives there, so a test that dies holding it cannot stop another test's
# attach. Set as an environment modification, so a test's own ENVIRONMENT
# (set after add_test) keeps it; scripts/check_test_locks.py checks every test.
function(add_test)
  _add_test(${ARGV})
  cmake_parse_arguments(T "" "NAME;WORKING_DIRECTORY" "" ${ARGV})
  if(T_NAME)
    if(NOT T_WORKING_DIRECTORY)
      set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    mv_test_lock_folder(${T_NAME} ${T_WORKING_DIRECTORY}/fblock-${T_NAME})
  endif()
endfunction()

# mv_test_lock_folder(<test> <folder>): the test's FIREBIRD_LOCK (for tests
# not made by add_test here, such as discovered ones: their program's folder).
# The engine makes the folder but not its parents: keep it right below one
# that exists.
function(mv_test_lock_folder test folder)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "FIREBIRD_LOCK=set:${folder}")
endfunction()

# mv_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(mv_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# mv_test_flags(<target>): a test program's own sources at -O0 in a release
# build. The libraries it links keep the configuration's level (the demo's
# build shares their objects); the tests' own code, assertions and fixtures,
# runs little of a test's time and costs about a fifth more to compile at -O1.
# A test program whose own code is the time it runs is named in MV_TEST_O1.
set(MV_TEST_O1 "" CACHE STRING "Test programs whose own sources build at -O1")
function(mv_test_flags target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    if(target IN_LIST MV_TEST_O1)
      target_compile_options(${target} PRIVATE -O1)
    else()
      target_compile_options(${target} PRIVATE -O0)
    endif()
  endif()
  # A unity build batches a test program's sources by MV_UNITY_TEST_BATCH.
  set_property(TARGET ${target} PROPERTY MV_TEST_PROGRAM ON)
endfunction()

# mv_test(<target> SOURCES ... [DEPS ...] [ENV ...] [SUITES ...])
# Builds one GoogleTest executable and registers it with CTest: whole, or
# with SUITES one CTest entry per test suite ("<target>.<suite>"), so a long
# program runs in parts side by side.
function(mv_test target)
  if(NOT MV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;ENV;SUITES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  mv_test_flags(${target})
  # Our main ends the engine before exit; GoogleTest's where platform/db is not built.
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock
                        $<IF:$<TARGET_EXISTS:platform_db_test_main>,platform_db_test_main,GTest::gtest_main>)
  set(names ${target})
  if(ARG_SUITES)
    set(names "")
    foreach(suite ${ARG_SUITES})
      add_test(NAME ${target}.${suite} COMMAND ${target} --gtest_filter=${suite}.*
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      list(APPEND names ${target}.${suite})
    endforeach()
  else()
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set_tests_properties(${names} PROPERTIES
    ENVIRONMENT "${MV_TEST_ENV};${ARG_ENV}"
    TIMEOUT ${ARG_TIMEOUT})
endfunction()

# mv_test_split(<target> <name> <filter> [<name> <filter> ...]), after mv_test(<target>)
# without SUITES: a long test program whose suites are few or uneven run as several
# CTest entries side by side, so that -j keeps every processor busy to the end of a
# run: <target>_<name> runs the tests <filter> names (GoogleTest patterns, ':'
# between them, then '-' and those left out to another part), <target> the rest, so
# every test still runs once. Other runs of the program (the _anonovo ones) split the
# same way (mv_test_split_run).
function(mv_test_split target)
  if(NOT MV_BUILD_TESTS)
    return()
  endif()
  set_property(GLOBAL PROPERTY MV_SUITES_${target} "${ARGN}")
  get_test_property(${target} ENVIRONMENT env)
  get_test_property(${target} TIMEOUT timeout)
  mv_test_split_run(${target} "${CMAKE_CURRENT_BINARY_DIR}" "${env}" ${timeout} "${ARGN}" ${target})
endfunction()

# mv_test_split_run(<test> <dir> <env> <timeout> <parts> <command...>): <test>, an entry
# already added with <command...>, keeps the tests no part names, and each
# <name> <filter> pair of <parts> becomes <test>_<name>, the same command in <dir>
# with <env> and the part's filter. A GTEST_FILTER of <env> (only exclusions, "-A.*")
# stays on every part.
function(mv_test_split_run test dir env timeout partes)
  set(comando ${ARGN})
  set(base "")
  set(resto_env "")
  foreach(e IN LISTS env)
    if(e MATCHES "^GTEST_FILTER=-(.+)$")
      set(base "${CMAKE_MATCH_1}")
    elseif(e MATCHES "^GTEST_FILTER=")
      message(FATAL_ERROR "mv_test_split_run: ${test} already runs only some tests (${e})")
    else()
      list(APPEND resto_env "${e}")
    endif()
  endforeach()
  set(fora "${base}")
  while(partes)
    list(POP_FRONT partes nome filtro)
    # A part may leave out some of what its patterns name ("A.*-A.Long"); the
    # rest leaves out all its patterns name.
    string(REGEX REPLACE "-.*$" "" positivo "${filtro}")
    set(f "${filtro}")
    if(base AND filtro MATCHES "-")
      string(APPEND f ":${base}")
    elseif(base)
      string(APPEND f "-${base}")
    endif()
    add_test(NAME ${test}_${nome} COMMAND ${comando} WORKING_DIRECTORY ${dir})
    set_tests_properties(${test}_${nome} PROPERTIES ENVIRONMENT "${resto_env};GTEST_FILTER=${f}" TIMEOUT ${timeout})
    if(fora)
      string(APPEND fora ":")
    endif()
    string(APPEND fora "${positivo}")
  endwhile()
  if(fora)
    set_property(TEST ${test} PROPERTY ENVIRONMENT "${resto_env};GTEST_FILTER=-${fora}")
  endif()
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
  # Every benchmark's main ends the engine (platform/db/testing/bench_main.h).
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark $<TARGET_NAME_IF_EXISTS:platform_db>)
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
