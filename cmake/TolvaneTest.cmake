# tolvane_add_test(NAME SOURCES... [LIBS libs...])
# Builds one GoogleTest executable, links the core and registers every test
# with CTest. Tests run headless, in the build tree, with the fixture folder
# known as TOLVANE_TEST_DATA.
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
