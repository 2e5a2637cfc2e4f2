# The sanitizer builds: the compiler's flags here, the runtime's defaults in
# defaults.cpp, linked into every program.
#
# GCC's "undefined" leaves out float-cast-overflow (a float too large, or NaN,
# converted to an integer), so it is named; no report is recovered from, so a
# report fails the run that made it. ThreadSanitizer cannot share a build with
# AddressSanitizer, so it has a build of its own. Their presets build at -O1
# with line tables only (-g1): under half the compile time of -O2 -g, and a
# report still names the file and line of every frame.
if(QUARRY_TSAN AND (QUARRY_SANITIZE OR QUARRY_FUZZ))
  message(FATAL_ERROR "QUARRY_TSAN builds alone: it cannot be combined with QUARRY_SANITIZE or QUARRY_FUZZ")
endif()
if(QUARRY_TSAN)
  set(QUARRY_SANITIZERS thread)
else()
  set(QUARRY_SANITIZERS address,undefined,float-cast-overflow)
endif()
add_compile_options(-fsanitize=${QUARRY_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=${QUARRY_SANITIZERS})

# Adds defaults.cpp to every program under `dir`; called once every target
# exists.
function(quarry_sanitize_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/sanitize/defaults.cpp)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    quarry_sanitize_programs(${subdir})
  endforeach()
endfunction()
