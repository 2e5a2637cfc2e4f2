# The SDL2 desktop game: the front end and the `quarry` executable, drawing
# the pictures and playing the sounds of src/media.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QUARRY_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image fontconfig)

set(QUARRY_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR})
# The desktop's headers are seen from its own layer root, like every layer's.
quarry_layer_root(desktop QUARRY_DESKTOP_ROOT)

# The front end without main(), shared by the game, its tests and benchmarks.
file(GLOB QUARRY_FRONT_SOURCES CONFIGURE_DEPENDS ${QUARRY_DESKTOP_DIR}/*.cpp)
list(REMOVE_ITEM QUARRY_FRONT_SOURCES ${QUARRY_DESKTOP_DIR}/main.cpp)
add_library(quarry_desktop STATIC ${QUARRY_FRONT_SOURCES})
target_include_directories(quarry_desktop PUBLIC ${QUARRY_DESKTOP_ROOT})
target_link_libraries(quarry_desktop PUBLIC quarry_app quarry_view PkgConfig::QUARRY_SDL)

add_executable(quarry ${QUARRY_DESKTOP_DIR}/main.cpp)
target_link_libraries(quarry PRIVATE quarry_desktop)
target_compile_definitions(quarry PRIVATE QUARRY_VERSION="${PROJECT_VERSION}")

# Benchmarks that need SDL: bench/desktop_*.cpp, one program each.
if(QUARRY_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB QUARRY_DESKTOP_BENCH CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/desktop_*.cpp)
  foreach(file IN LISTS QUARRY_DESKTOP_BENCH)
    get_filename_component(name ${file} NAME_WE)
    # Each reports its allocations per steady frame.
    add_executable(bench_${name} ${file})
    target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(bench_${name} PRIVATE quarry_desktop quarry_heap_count benchmark::benchmark)
  endforeach()
endif()

# Compares two screenshots within a tolerance (scripts/compare_panels.sh).
add_executable(quarry-image-diff ${CMAKE_SOURCE_DIR}/scripts/image_diff.cpp)
target_link_libraries(quarry-image-diff PRIVATE quarry_desktop)

# What `cmake --install` puts on a desktop, and the .deb.
include(${QUARRY_DESKTOP_DIR}/install/install.cmake)
