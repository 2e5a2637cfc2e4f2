# Builds each layer probe: those across an allowed edge must build, every
# other one must fail to compile.
# The policies of the project's CMake: without them if() would read the quoted
# "OK" and "BAD" below as the lists of those names, and no probe would count.
cmake_minimum_required(VERSION 3.25)
set(failures 0)
# The probes that must build go in one parallel build; only when that fails
# are they built one by one, to name each that fails.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --parallel 8 --target ${OK} RESULT_VARIABLE result
                OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  set(kinds BAD)
else()
  set(kinds OK BAD)
endif()
foreach(kind IN LISTS kinds)
  foreach(target IN LISTS ${kind})
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target ${target}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(kind STREQUAL "OK" AND NOT result EQUAL 0)
      message("expected ${target} to build, but it failed:\n${output}")
      math(EXPR failures "${failures} + 1")
    elseif(kind STREQUAL "BAD" AND result EQUAL 0)
      message("expected ${target} to fail to build (an upward include), but it built")
      math(EXPR failures "${failures} + 1")
    elseif(kind STREQUAL "BAD" AND NOT output MATCHES "No such file or directory|file not found")
      # It must fail because the header cannot be found, not for another reason.
      message("expected ${target} to fail for a header it cannot see, but it failed otherwise:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH OK ok)
list(LENGTH BAD bad)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer probes went the wrong way")
endif()
message("${ok} downward includes build, ${bad} upward or sideways includes fail")
