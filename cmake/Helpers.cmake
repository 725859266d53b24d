# minibus_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS long]): one GoogleTest program run by CTest.
function(minibus_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    message(STATUS "test program ${name} has no sources yet; skipped")
    return()
  endif()
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/LsanSuppressions.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels ${T_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  if("window" IN_LIST labels)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/WindowLeakOptions.cpp)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${labels}"
                       ENVIRONMENT "MINIBUS_CONTENT=${MINIBUS_CONTENT_DIR}")
endfunction()

# minibus_include_root(TARGET FOLDER): the target's include root holds only src/FOLDER (as one
# symlink in the build tree), so "FOLDER/x.h" resolves and every other folder of ours comes only
# through target_link_libraries. An include against the layer order then fails to compile.
function(minibus_include_root target folder)
  string(REPLACE "/" "_" root_name "${folder}")
  set(root "${PROJECT_BINARY_DIR}/include-roots/${root_name}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT IS_SYMLINK "${root}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
