# The web build's toolchain: the CMake platform file of the emscripten that
# the em++ on the PATH belongs to (Debian's package puts both in one folder).
find_program(QUARRY_EMXX em++ REQUIRED)
get_filename_component(QUARRY_EMSCRIPTEN_ROOT ${QUARRY_EMXX} REALPATH)
get_filename_component(QUARRY_EMSCRIPTEN_ROOT ${QUARRY_EMSCRIPTEN_ROOT} DIRECTORY)
include(${QUARRY_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
