# Unity builds (MV_UNITY_BUILD): every target's C++ sources in batches, made by
# scripts/unity_groups.py so that no batch holds two files giving one
# file-local name (an anonymous-namespace helper, a static, a macro) to two
# things. The batches are made at configure time: a unity build of a tree
# edited since (a new clashing helper) wants a new configure.
include_guard(GLOBAL)

# Targets compiled file by file all the same: two of their headers cannot be
# read in one file (purchases' custos.h and nota_calculo.h each give
# common::notas::ValoresItem), which the batching, reading sources, cannot see.
set(MV_UNITY_OFF backoffice_shop_day_tests backoffice_purchases_calc_tests)

function(_mv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _mv_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(mv_unity_groups)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  _mv_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(manifest "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR t IN_LIST MV_UNITY_OFF)
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(test_program ${t} MV_TEST_PROGRAM)
    set(batch "")
    if(test_program)
      set(batch "\t${MV_UNITY_TEST_BATCH}")
    endif()
    foreach(src IN LISTS sources)
      if(src MATCHES "\\.cpp$" AND NOT src MATCHES "^\\$<")
        if(NOT IS_ABSOLUTE "${src}")
          set(src "${dir}/${src}")
        endif()
        # Made by the build: compiled alone, so that a configure before and
        # after the first build (and the demo's) make the same batches.
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${src}" NORMALIZE made)
        if(NOT made)
          string(APPEND manifest "${t}\t${src}${batch}\n")
        endif()
      endif()
    endforeach()
    # Sources given no group are compiled alone.
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
  set(list_file ${PROJECT_BINARY_DIR}/unity-sources.txt)
  file(WRITE ${list_file} "${manifest}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity_groups.py
                          --batch ${MV_UNITY_BATCH} ${list_file}
                  OUTPUT_VARIABLE grouped RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/unity_groups.py failed (${rc})")
  endif()
  string(REPLACE "\n" ";" lines "${grouped}")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" parts "${line}")
    list(GET parts 0 t)
    list(GET parts 1 src)
    list(GET parts 2 group)
    set_source_files_properties(${src} TARGET_DIRECTORY ${t} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()
