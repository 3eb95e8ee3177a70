# Build conventions shared by every target of the project.

# Warnings (and, in the ci preset, warnings as errors) for our own code.
function(pylora_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PYLORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(PYLORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# pylora_library(<name> [UI] DIR <folder> DEPS <libs...>)
# Collects <folder>/*.cpp (and, recursively, sources of sub-folders listed in SUBDIRS).
function(pylora_library name)
  cmake_parse_arguments(ARG "UI" "" "SOURCES;DEPS;SUBDIRS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB subsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND srcs ${subsrcs})
  endforeach()
  list(APPEND srcs ${ARG_SOURCES})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS ARG_SUBDIRS)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pylora_target_options(${name})
  if(ARG_UI)
    set_property(GLOBAL APPEND PROPERTY PYLORA_UI_LIBRARIES ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY PYLORA_CORE_LIBRARIES ${name})
  endif()
endfunction()

# pylora_test(<name> [UI] DEPS <libs...>)
# One test executable per library from <folder>/tests/*.cpp, run through CTest.
# A core test binary also gets a check that it links no Qt library.
function(pylora_test name)
  if(NOT PYLORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "UI" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  list(APPEND srcs ${ARG_SOURCES})
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pylora_testmain GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    PYLORA_SHARED_DIR="${PYLORA_SHARED_DIR}"
    PYLORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PYLORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  pylora_target_options(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_UI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    add_test(NAME ${name}_links_no_qt
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-no-qt $<TARGET_FILE:${name}>)
  endif()
endfunction()
