# Probes of the layering, one object library per ordered pair of layers: every
# layer the top-level CMakeLists.txt makes with quarry_layer().
get_property(QUARRY_LAYERS GLOBAL PROPERTY QUARRY_LAYERS)

# The layers a library reaches through its links, itself included.
function(quarry_reach target out)
  set(seen ${target})
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS links)
      if(TARGET ${l} AND l MATCHES "^quarry_" AND NOT l IN_LIST seen)
        list(APPEND seen ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(QUARRY_PROBES_OK)
set(QUARRY_PROBES_BAD)
foreach(low IN LISTS QUARRY_LAYERS)
  quarry_reach(quarry_${low} reach)
  foreach(high IN LISTS QUARRY_LAYERS)
    if(low STREQUAL high)
      continue()
    endif()
    file(GLOB_RECURSE headers ${CMAKE_SOURCE_DIR}/src/${high}/*.h)
    list(GET headers 0 header)
    file(RELATIVE_PATH header ${CMAKE_SOURCE_DIR}/src/${high} ${header})
    set(name layer_probe_${low}_includes_${high})
    set(file ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}.cpp)
    file(WRITE ${file}.in "// ${low} includes a header of ${high}.\n#include \"${high}/${header}\"\n")
    configure_file(${file}.in ${file} COPYONLY)
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${file})
    target_link_libraries(${name} PRIVATE quarry_${low})
    if(quarry_${high} IN_LIST reach)
      list(APPEND QUARRY_PROBES_OK ${name})
    else()
      list(APPEND QUARRY_PROBES_BAD ${name})
    endif()
  endforeach()
endforeach()

add_test(NAME Layers.OnlyDownwardIncludesBuild
         COMMAND ${CMAKE_COMMAND} -DBINARY=${CMAKE_BINARY_DIR} "-DOK=${QUARRY_PROBES_OK}" "-DBAD=${QUARRY_PROBES_BAD}"
                 -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
# The probes build in the test tree; nothing else may run the build meanwhile.
# A hundred and fifty-odd one-line compiles take longer than a unit test, so it
# starts first.
set_tests_properties(Layers.OnlyDownwardIncludesBuild PROPERTIES TIMEOUT 120 RESOURCE_LOCK build_tree COST 500)
