# Compiler warnings for every target of the project; TOLVANE_WERROR (which
# .ci/run sets) turns them into errors.
set(TOLVANE_WARNINGS
  -Wall -Wextra -Wpedantic -Wformat=2 -Wnon-virtual-dtor -Woverloaded-virtual
  -Wshadow -Wcast-qual -Wimplicit-fallthrough)
if(TOLVANE_WERROR)
  list(APPEND TOLVANE_WARNINGS -Werror)
endif()

function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE ${TOLVANE_WARNINGS})
endfunction()
