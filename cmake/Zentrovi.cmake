# Shared build settings and helpers for every target of the project.

add_library(zentrovi_warnings INTERFACE)
target_compile_options(zentrovi_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)

# Fuzz builds instrument every library, so coverage guides the fuzzer through the code under test.
if(ZENTROVI_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ZENTROVI_SANITIZE)
  string(REPLACE ";" "," _zentrovi_san "${ZENTROVI_SANITIZE}")
  add_compile_options(-fsanitize=${_zentrovi_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_zentrovi_san})
endif()

# zentrovi_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [QT])
# A static library whose include root is src/ (headers are included as "hid/HidDevice.h").
function(zentrovi_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE zentrovi_warnings ${ARG_PRIVATE_LIBS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC OFF AUTORCC ON)
  endif()
endfunction()

# zentrovi_mark_build_tree(): the marker next to the programs built in this folder that makes
# them read their data from this source tree; `cmake --install` does not copy it.
function(zentrovi_mark_build_tree)
  file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/zentrovi-source-tree" CONTENT "${PROJECT_SOURCE_DIR}\n")
endfunction()

# zentrovi_test(NAME SOURCES ... LIBS ... [QT] [DISPLAY] [DBUS] [LABELS ...])
# One GoogleTest executable; its cases are registered one by one with ctest.
# DISPLAY: the test needs the X server that the test command starts (QT_QPA_PLATFORM=xcb).
function(zentrovi_test name)
  cmake_parse_arguments(ARG "QT;DISPLAY" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main zentrovi_warnings)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    ZENTROVI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZENTROVI_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  zentrovi_mark_build_tree()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # The program's data folder defaults to the source tree of a build, so tests need no variable
  # for it. At most one ENVIRONMENT entry: gtest_discover_tests flattens lists.
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_DISPLAY)
    list(APPEND props ENVIRONMENT "QT_QPA_PLATFORM=xcb")
  endif()
  # Without labels of its own a test carries its folder's name: "ctest -L e2e" runs the
  # end-to-end tests.
  if(NOT ARG_LABELS)
    get_filename_component(ARG_LABELS "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  list(APPEND props LABELS "${ARG_LABELS}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# zentrovi_bench(NAME SOURCES ... LIBS ...): a Google Benchmark executable in bench/.
function(zentrovi_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark zentrovi_warnings)
  target_compile_definitions(${name} PRIVATE ZENTROVI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  zentrovi_mark_build_tree()
endfunction()

# zentrovi_fuzz(NAME SOURCES ... LIBS ...): a libFuzzer target (clang, fuzz preset).
function(zentrovi_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  zentrovi_mark_build_tree()
endfunction()
