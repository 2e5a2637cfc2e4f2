# The web front end: the game compiled to WebAssembly by emscripten, and the
# folder of static files that serves it (site/): the page, its script, the
# module, the web app manifest and the icons painted by the game's art.
set(QUARRY_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUARRY_WEB_SITE ${CMAKE_BINARY_DIR}/site)
quarry_layer_root(web QUARRY_WEB_ROOT)

file(GLOB QUARRY_WEB_SOURCES CONFIGURE_DEPENDS ${QUARRY_WEB_DIR}/*.cpp)
list(REMOVE_ITEM QUARRY_WEB_SOURCES ${QUARRY_WEB_DIR}/icons.cpp ${QUARRY_WEB_DIR}/sound_worker.cpp)
set(QUARRY_WEB_LIBRARY ${QUARRY_WEB_DIR}/js/library_quarry.js)
set(QUARRY_WEB_SAVES_LIBRARY ${QUARRY_WEB_DIR}/js/library_saves.js)
add_executable(quarry-web ${QUARRY_WEB_SOURCES})
target_include_directories(quarry-web PRIVATE ${QUARRY_WEB_ROOT})
# The page counts its heap allocations, which its test reads (quarry.allocations()).
target_link_libraries(quarry-web PRIVATE quarry_app quarry_view quarry_heap_count)
set_target_properties(quarry-web PROPERTIES OUTPUT_NAME quarry SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${QUARRY_WEB_SITE}
                                            LINK_DEPENDS "${QUARRY_WEB_LIBRARY};${QUARRY_WEB_SAVES_LIBRARY}")
target_link_options(quarry-web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8"
  "SHELL:--js-library ${QUARRY_WEB_LIBRARY}" "SHELL:--js-library ${QUARRY_WEB_SAVES_LIBRARY}")

# The music is made by a Web Worker running a small module of its own.
add_executable(quarry-sound ${QUARRY_WEB_DIR}/sound_worker.cpp)
target_link_libraries(quarry-sound PRIVATE quarry_media)
set_target_properties(quarry-sound PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${QUARRY_WEB_SITE})
target_link_options(quarry-sound PRIVATE -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1)

# The home-screen icons: a small program of ours that node runs at build time.
add_executable(quarry-web-icons ${QUARRY_WEB_DIR}/icons.cpp)
target_link_libraries(quarry-web-icons PRIVATE quarry_media)
target_link_options(quarry-web-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sSINGLE_FILE=1)  # node's fetch cannot read a .wasm beside the script
set(QUARRY_WEB_ICONS ${QUARRY_WEB_SITE}/icon-192.png ${QUARRY_WEB_SITE}/icon-512.png
                     ${QUARRY_WEB_SITE}/icon-maskable-512.png)
add_custom_command(OUTPUT ${QUARRY_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARRY_WEB_SITE}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:quarry-web-icons> ${QUARRY_WEB_SITE}
  DEPENDS quarry-web-icons
  COMMENT "Painting the web app's icons")

set(QUARRY_WEB_PAGE_FILES index.html quarry-page.js manifest.webmanifest)
set(QUARRY_WEB_PAGE "")
foreach(name IN LISTS QUARRY_WEB_PAGE_FILES)
  add_custom_command(OUTPUT ${QUARRY_WEB_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUARRY_WEB_DIR}/page/${name} ${QUARRY_WEB_SITE}/${name}
    DEPENDS ${QUARRY_WEB_DIR}/page/${name})
  list(APPEND QUARRY_WEB_PAGE ${QUARRY_WEB_SITE}/${name})
endforeach()
# The service worker that keeps the site for playing offline, with the
# site's version: written once every other file of the site is made.
set(QUARRY_WEB_WORKER ${QUARRY_WEB_SITE}/quarry-sw.js)
add_custom_command(OUTPUT ${QUARRY_WEB_WORKER}
  COMMAND ${CMAKE_COMMAND} -DSITE=${QUARRY_WEB_SITE} -DTEMPLATE=${QUARRY_WEB_DIR}/page/quarry-sw.js
          -P ${QUARRY_WEB_DIR}/site_version.cmake
  DEPENDS ${QUARRY_WEB_ICONS} ${QUARRY_WEB_PAGE} quarry-web quarry-sound $<TARGET_FILE:quarry-web>
          $<TARGET_FILE:quarry-sound> ${QUARRY_WEB_DIR}/page/quarry-sw.js ${QUARRY_WEB_DIR}/site_version.cmake
  COMMENT "Writing the service worker with the site's version")
add_custom_target(quarry-web-site ALL DEPENDS ${QUARRY_WEB_ICONS} ${QUARRY_WEB_PAGE} ${QUARRY_WEB_WORKER} quarry-web
                                              quarry-sound)
