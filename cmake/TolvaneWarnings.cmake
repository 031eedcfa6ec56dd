# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler warnings for every target of the project; TOLVANE_WERROR (which
# .ci/run sets) turns them into errors.
set(TOLVANE_WARNINGS
  -Wall -Wextra -Wpedantic -Wformat=2 -Wnon-virtual-dtor -Woverloaded-virtual
  -Wshadow -Wcast-qual -Wimplicit-fallthrough)
# g++ 12 at -O3 (the Release build) inlines std::string's operator+ and then
# warns, falsely, that a memcpy inside libstdc++'s char_traits may overlap
# itself (-Wrestrict, in problem.cpp, ini_file.cpp and others). Below g++ 13
# that one warning is off; later compilers keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TOLVANE_WARNINGS -Wno-restrict)
endif()
# g++ 12 with the sanitizers' instrumentation warns falsely that std::regex's
# inner std::function may be used uninitialized; the plain build keeps the
# warning.
if(TOLVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TOLVANE_WARNINGS -Wno-maybe-uninitialized)
endif()
if(TOLVANE_WERROR)
  list(APPEND TOLVANE_WARNINGS -Werror)
endif()

function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE ${TOLVANE_WARNINGS})
endfunction()
