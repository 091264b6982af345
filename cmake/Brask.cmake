# Component and data-asset types register themselves from static initialisers next to their
# implementation. The engine and game libraries are shared libraries, so every registration runs
# when the library loads, whatever the executable happens to reference.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:--no-as-needed)

function(brask_add_library name)
  add_library(${name} SHARED ${ARGN})
  # A library's calls to its own functions bind inside it when it is linked, so the loader looks
  # up far fewer symbols at start-up. The price: an inline function's address can differ from one
  # library to the next, so code never compares function addresses across libraries.
  target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Kept for readability at call sites: links brask_* libraries (shared, so nothing is dropped).
function(brask_link_whole target)
  target_link_libraries(${target} ${ARGN})
endfunction()

# One GoogleTest executable per area: brask_add_test(NAME platform_tests SOURCES ... LIBS ...)
function(brask_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE brask_test_support ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE BRASK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "BRASK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# A game folder is one library over the folder above it in the layout. Sources are picked up by
# folder so parallel work never edits a list; a folder of contracts only is an interface target.
function(brask_add_area name below)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    brask_add_library(${name} ${sources})
    target_link_libraries(${name} PUBLIC ${below})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${below})
  endif()
endfunction()
