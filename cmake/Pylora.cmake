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
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  pylora_layer(${name} ${folders})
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

# The layers are what the build links: each library of the project lies above the libraries it
# links, and nothing else. pylora_layer(<target> <source folders...>) enters a library (its own
# sources and headers are the *.cpp and *.h of those folders); pylora_write_layers(<file>), once
# every library is defined, writes one line per library for the layer checks to read:
#   <library> <object folder> <source folders, ";"-separated> <the project libraries it links...>
# (folders relative to the build and source roots). scripts/check-layers holds the includes by
# it, scripts/check-calls the objects' symbols.
function(pylora_layer name)
  set_property(GLOBAL APPEND PROPERTY PYLORA_LAYER_LIBRARIES ${name})
  set(folders)
  foreach(dir IN LISTS ARGN)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    list(APPEND folders ${rel})
  endforeach()
  set_property(TARGET ${name} PROPERTY PYLORA_LAYER_FOLDERS "${folders}")
endfunction()

function(pylora_write_layers file)
  get_property(libraries GLOBAL PROPERTY PYLORA_LAYER_LIBRARIES)
  set(text "")
  foreach(name IN LISTS libraries)
    get_target_property(links ${name} LINK_LIBRARIES)
    set(deps)
    foreach(link IN LISTS links)
      if(link IN_LIST libraries)
        list(APPEND deps ${link})
      endif()
    endforeach()
    get_target_property(binary ${name} BINARY_DIR)
    file(RELATIVE_PATH objects ${CMAKE_BINARY_DIR} ${binary}/CMakeFiles/${name}.dir)
    get_target_property(folders ${name} PYLORA_LAYER_FOLDERS)
    string(JOIN ";" folders ${folders})
    list(JOIN deps " " deps)
    string(APPEND text "${name} ${objects} ${folders} ${deps}\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
