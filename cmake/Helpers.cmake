# minibus_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS long]): one GoogleTest program run by CTest.
function(minibus_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels ${T_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${labels}"
                       ENVIRONMENT "MINIBUS_CONTENT=${MINIBUS_CONTENT_DIR}")
endfunction()
