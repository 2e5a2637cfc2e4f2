# Builds each layer probe: those across an allowed edge must build, every
# other one must fail to compile.
# The policies of the project's CMake: without them if() would read the quoted
# "OK" and "BAD" below as the lists of those names, and no probe would count.
cmake_minimum_required(VERSION 3.25)
set(failures 0)
foreach(kind OK BAD)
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
