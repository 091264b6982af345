# Component and data-asset types register themselves from static initialisers next to their
# implementation, so every library of game types is linked whole into each executable.
function(brask_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# One GoogleTest executable per area: brask_add_test(NAME platform_tests SOURCES ... LIBS ...)
function(brask_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE brask_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  brask_link_whole(${T_NAME} ${T_LIBS})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "BRASK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
