# Writes the site's service worker (SITE/quarry-sw.js) from its template
# (TEMPLATE): the files it keeps for playing offline, and the site's version,
# the start of a SHA-256 over those files' own, so that any change to any of
# them is a new version.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -P site_version.cmake
set(files index.html quarry-page.js quarry.js quarry.wasm quarry-sound.js quarry-sound.wasm manifest.webmanifest
          icon-192.png icon-512.png icon-maskable-512.png)
set(hashes "")
set(listed "")
foreach(name IN LISTS files)
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "the site has no ${name}")
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${hash} ${name}\n")
  if(listed)
    string(APPEND listed ", ")
  endif()
  string(APPEND listed "'${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} worker)
string(REPLACE "@QUARRY_SITE_VERSION@" ${version} worker "${worker}")
string(REPLACE "'@QUARRY_SITE_FILES@'" "${listed}" worker "${worker}")
file(WRITE ${SITE}/quarry-sw.js.part "${worker}")
file(RENAME ${SITE}/quarry-sw.js.part ${SITE}/quarry-sw.js)
message(STATUS "The site's version: ${version}")
