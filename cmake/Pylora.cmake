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

# The fuzz targets (fuzz/) are linked in the tree that builds them: each library without Qt has a
# twin, <library>_fuzz, of the same sources with libFuzzer's coverage instrumentation (what guides
# it to new inputs), linked against the twins of the libraries it links. The tested libraries stay
# as they are: the instrumentation would slow the suite by half again.
if(PYLORA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PYLORA_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++-14")
endif()

# pylora_fuzz_twin(<library>): the instrumented twin, made at the end of the library's folder (so
# that it takes what the folder adds to the library, and its sources' own properties).
function(pylora_fuzz_twin name)
  get_property(libraries GLOBAL PROPERTY PYLORA_LAYER_LIBRARIES)
  set(twin ${name}_fuzz)
  get_target_property(srcs ${name} SOURCES)
  add_library(${twin} STATIC EXCLUDE_FROM_ALL ${srcs})
  foreach(prop INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS INTERFACE_INCLUDE_DIRECTORIES
               INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
    get_target_property(value ${name} ${prop})
    if(value)
      set_property(TARGET ${twin} PROPERTY ${prop} "${value}")
    endif()
  endforeach()
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${name} ${prop})
    set(mapped)
    foreach(link IN LISTS links)
      if(link IN_LIST libraries)
        set(link ${link}_fuzz)
      elseif(link MATCHES "^\\$<LINK_ONLY:(.*)>$" AND CMAKE_MATCH_1 IN_LIST libraries)
        set(link "$<LINK_ONLY:${CMAKE_MATCH_1}_fuzz>")
      endif()
      list(APPEND mapped "${link}")
    endforeach()
    if(links)
      set_property(TARGET ${twin} PROPERTY ${prop} "${mapped}")
    endif()
  endforeach()
  target_compile_options(${twin} PRIVATE -fsanitize=fuzzer-no-link)
  if(PYLORA_PCH)
    pylora_pch_host(core_fuzz host)
    target_precompile_headers(${twin} REUSE_FROM ${host})
  endif()
endfunction()

# Precompiled headers: the standard library, the Qt widget headers and GoogleTest, which nearly
# every source includes and which take most of each compile to read. Four small hosts precompile
# them once per tree, for each kind of target whose flags a precompiled header must share (a
# library or an executable: -fPIC or -fPIE; with Qt or without; with GoogleTest or without), and
# every library and test binary reuses its kind's. A host defines no macro its users lack (a header
# precompiled with a macro its user does not define is refused), so the Qt host links Qt6::Widgets
# alone and no host holds QtTest (its headers read the test folder each binary defines). Only
# system headers go in: the project's own headers, with their macros and anonymous namespaces,
# are read as written. PYLORA_PCH=OFF builds without, to find a source that lacks an include.
# GCC before 13 does not keep a header's diagnostic pragmas in its precompiled form, so an
# optimised build reports the out-of-bounds warnings the standard library silences in its own code
# (inlined into ours: -Warray-bounds, and without it the same copies as -Wstringop-overread or
# -overflow): such a build turns those three off where it reads the precompiled headers
# (pylora_target_pch) and keeps every other warning, as an error where asked.
option(PYLORA_PCH "Precompile the system headers every source includes" ON)
set(PYLORA_PCH_LOST_PRAGMAS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(PYLORA_PCH_LOST_PRAGMAS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
set(PYLORA_PCH_STD
  <algorithm> <array> <atomic> <cerrno> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <exception> <filesystem> <fstream> <functional> <iterator> <limits> <map>
  <memory> <mutex> <numbers> <optional> <set> <sstream> <stdexcept> <string> <string_view>
  <system_error> <unordered_map> <utility> <variant> <vector>)
set(PYLORA_PCH_QT
  <QAction> <QApplication> <QCheckBox> <QClipboard> <QComboBox> <QDialog> <QFileDialog> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
  <QMdiArea> <QMdiSubWindow> <QMenu> <QMessageBox> <QMouseEvent> <QPainter> <QPointer> <QPushButton>
  <QRadioButton> <QTabWidget> <QTableView> <QTimer> <QToolBar> <QToolButton> <QTreeWidget>
  <QVBoxLayout> <QWidget>)
set(PYLORA_PCH_TEST <gtest/gtest.h>)

# The host of the precompiled headers for <kind> (core, core_test, ui, ui_test, core_fuzz), made
# on first use in the folder that first asks (where the Qt targets are known).
function(pylora_pch_host kind out)
  set(host pylora_pch_${kind})
  set(${out} ${host} PARENT_SCOPE)
  if(TARGET ${host})
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Precompiles the headers of pylora_pch_${kind}.\n")
  endif()
  add_library(${host} OBJECT ${src})
  set(headers ${PYLORA_PCH_STD})
  if(kind MATCHES "^ui")
    target_link_libraries(${host} PRIVATE Qt6::Widgets)
    list(APPEND headers ${PYLORA_PCH_QT})
  endif()
  if(kind MATCHES "_test$")
    target_link_libraries(${host} PRIVATE GTest::gtest)
    list(APPEND headers ${PYLORA_PCH_TEST})
  endif()
  if(kind STREQUAL "core_test")
    # Its users are executables without Qt (Qt adds -fPIC to each of its users).
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${host} PRIVATE -fPIE)
  endif()
  if(kind STREQUAL "core_fuzz")
    target_compile_options(${host} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()

# pylora_target_pch(<target> <kind>): <target> reuses the precompiled headers of <kind>.
function(pylora_target_pch target kind)
  if(NOT PYLORA_PCH)
    return()
  endif()
  pylora_pch_host(${kind} host)
  target_precompile_headers(${target} REUSE_FROM ${host})
  if(PYLORA_PCH_LOST_PRAGMAS)
    target_compile_options(${target} PRIVATE ${PYLORA_PCH_LOST_PRAGMAS})
  endif()
endfunction()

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
    pylora_target_pch(${name} ui)
    set_property(GLOBAL APPEND PROPERTY PYLORA_UI_LIBRARIES ${name})
  else()
    pylora_target_pch(${name} core)
    set_property(GLOBAL APPEND PROPERTY PYLORA_CORE_LIBRARIES ${name})
    if(PYLORA_FUZZ)
      cmake_language(EVAL CODE "cmake_language(DEFER CALL pylora_fuzz_twin ${name})")
    endif()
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
    pylora_target_pch(${name} ui_test)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    pylora_target_pch(${name} core_test)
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
