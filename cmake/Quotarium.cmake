# Shared build settings and helpers.

set(QUOTARIUM_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::string concatenation inlined at -O2 as overlapping copies.
  list(APPEND QUOTARIUM_WARNINGS -Wno-restrict)
endif()

# lld links the large test programs in a quarter of the time of the default linker.
find_program(QUOTARIUM_LLD ld.lld)
if(QUOTARIUM_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(QUOTARIUM_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

option(QUOTARIUM_TSAN "Build with ThreadSanitizer" OFF)
if(QUOTARIUM_TSAN)
  if(QUOTARIUM_SANITIZERS)
    message(FATAL_ERROR "QUOTARIUM_TSAN and QUOTARIUM_SANITIZERS exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# With coverage off the fuzz targets only link libFuzzer: enough to replay their seeds in the test
# build, which so needs no build of its own; fuzzing for real instruments everything.
option(QUOTARIUM_FUZZ_COVERAGE "Instrument every library for the fuzzers' coverage" ON)
if(QUOTARIUM_LIBFUZZER)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUOTARIUM_LIBFUZZER needs clang (CXX=clang++)")
  endif()
  if(QUOTARIUM_FUZZ_COVERAGE)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Precompiled Qt headers for the targets that use Qt's widgets. Building the header costs about
# what nine sources save with it, so only targets of ten sources or more take one. ccache caches
# such compiles only with the sloppiness below, so those targets call it with that setting.
option(QUOTARIUM_PCH "Precompile the Qt headers of the larger widget targets" ON)
set(QUOTARIUM_QT_PCH <QtCore/QObject> <QtCore/QString> <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QWidget>)
function(quotarium_qt_pch target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(NOT QUOTARIUM_PCH OR count LESS 10)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${QUOTARIUM_QT_PCH})
  # The header reaches every source of the target: Qt's lower-case keywords (slots, emit) would
  # turn ordinary names into macros.
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  if(CCACHE_PROGRAM)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
                 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  endif()
endfunction()

# quotarium_library(NAME folder SOURCES ... DEPS ...)
# One library per folder; include paths are rooted at the source tree ("core/streams/Buffer.h").
function(quotarium_library name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT Q_SOURCES)
    # A folder that holds only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${Q_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${Q_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QUOTARIUM_WARNINGS})
  target_link_libraries(${name} PUBLIC ${Q_DEPS})
  if("Qt6::Widgets" IN_LIST Q_DEPS)
    quotarium_qt_pch(${name})
  endif()
endfunction()

# quotarium_test(NAME SOURCES ... DEPS ... [QT | WEB])
# A GoogleTest executable; QT gives it a QApplication on the offscreen platform, WEB one whose
# browser windows show their pages through Qt WebEngine.
function(quotarium_test name)
  cmake_parse_arguments(Q "QT;WEB" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_compile_options(${name} PRIVATE ${QUOTARIUM_WARNINGS})
  if(Q_WEB)
    target_link_libraries(${name} PRIVATE quotarium_test_main_web ${Q_DEPS})
  elseif(Q_QT)
    target_link_libraries(${name} PRIVATE quotarium_test_main_qt ${Q_DEPS})
    quotarium_qt_pch(${name})
  else()
    target_link_libraries(${name} PRIVATE quotarium_test_main ${Q_DEPS})
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# quotarium_fuzz(NAME SOURCE DEPS ...)
# A libFuzzer target; in ordinary builds it gets a replay main and CTest runs its seed corpus.
function(quotarium_fuzz name src)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE ${Q_DEPS})
  set_property(GLOBAL APPEND PROPERTY QUOTARIUM_FUZZ_TARGETS ${name})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(QUOTARIUM_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} -runs=0 ${corpus})
  else()
    target_link_libraries(${name} PRIVATE quotarium_fuzz_replay)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${corpus})
  endif()
endfunction()

# quotarium_bench(NAME SOURCES ... DEPS ...)
function(quotarium_bench name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main ${Q_DEPS})
endfunction()

# Source folders, lowest first. The top level, tests/, fuzz/ and bench/ each take those of them
# that have a CMakeLists.txt of their own.
set(QUOTARIUM_FOLDERS platform core/streams calc core net core/paint skin panels formula charts level2
    systest watch info doctor holdings app nuntiar pacebar tools)

macro(quotarium_add_folders)
  foreach(dir ${QUOTARIUM_FOLDERS})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()

# quotarium_folder_tests(PREFIX DEPS ... [QT])
# One test program per sub-folder of the current tests folder that holds sources:
# tests/core/goods/*.cpp becomes test_core_goods.
function(quotarium_folder_tests prefix)
  cmake_parse_arguments(Q "QT" "" "DEPS;SKIP" ${ARGN})
  file(GLOB subdirs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(sub ${subdirs})
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${sub} OR sub IN_LIST Q_SKIP)
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    if(srcs)
      if(Q_QT)
        quotarium_test(${prefix}_${sub} QT SOURCES ${srcs} DEPS ${Q_DEPS})
      else()
        quotarium_test(${prefix}_${sub} SOURCES ${srcs} DEPS ${Q_DEPS})
      endif()
    endif()
  endforeach()
endfunction()
