# SPDX-License-Identifier: GPL-3.0-or-later
# tolvane_add_test(NAME SOURCES... [LIBS libs...])
# Builds one GoogleTest executable, links the core and registers every test
# with CTest. Tests run headless, in the build tree, with the fixture folder
# known as TOLVANE_TEST_DATA.
#
# tolvane_add_gui_test(NAME SOURCES... [LIBS libs...] [ENVIRONMENT VAR=VALUE])
# The same for tests of Qt widgets: links tolvane_ui and Qt Test, and a main
# (tests/support/gui_test_main.cpp) that makes the QApplication. CTest runs
# them with QT_QPA_PLATFORM=offscreen, or with the one ENVIRONMENT variable
# given; the main falls back to offscreen, so the executable runs headless
# by hand too.
include(GoogleTest)

function(tolvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  tolvane_warnings(${name})
  target_link_libraries(${name} PRIVATE tolvane_core tolvane_testsupport GTest::gtest_main ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    TOLVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(tolvane_add_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  tolvane_warnings(${name})
  target_link_libraries(${name} PRIVATE
    tolvane_ui tolvane_testsupport tolvane_guitestsupport Qt6::Test GTest::gtest ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    TOLVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # gtest_discover_tests passes one variable through: the ENVIRONMENT
  # given, or the platform, which the main also falls back to.
  set(environment QT_QPA_PLATFORM=offscreen)
  if(ARG_ENVIRONMENT)
    set(environment "${ARG_ENVIRONMENT}")
  endif()
  # A test that waits for a dialog that never comes fails instead of hanging.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
endfunction()
