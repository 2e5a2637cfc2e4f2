# Installing the game where a Debian desktop looks for it (the programs, the
# menu entry, icons, AppStream metainfo and manual pages), and a .deb of it
# made by CPack that carries Debian's changelog and copyright files too.
include(GNUInstallDirs)

set(QUARRY_APP_ID "org.example.Quarry" CACHE STRING "The game's AppStream identifier, a reverse domain name")
set(QUARRY_PACKAGE_MAINTAINER "The Quarry developers <quarry@example.org>"
    CACHE STRING "The Maintainer field of the .deb and the signature of its changelog")
set(QUARRY_INSTALL_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(QUARRY_INSTALL_FILES ${CMAKE_BINARY_DIR}/install-files)

# This version's release date, on the manual pages and in the metainfo: the
# date of CHANGELOG.md's newest section, which must be this version's.
set(QUARRY_CHANGELOG ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUARRY_CHANGELOG})
file(STRINGS ${QUARRY_CHANGELOG} QUARRY_NEWEST_RELEASE REGEX "^## ")
list(GET QUARRY_NEWEST_RELEASE 0 QUARRY_NEWEST_RELEASE)
if(NOT QUARRY_NEWEST_RELEASE MATCHES "^## \\[?([^] ]+)\\]? - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$"
   OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest section is \"${QUARRY_NEWEST_RELEASE}\"; "
                      "this version's is \"## ${PROJECT_VERSION} - YYYY-MM-DD\"")
endif()
set(QUARRY_RELEASE_DATE ${CMAKE_MATCH_2})

# The files made from text: the manual pages, Debian's changelog and copyright.
add_library(quarry_install_text STATIC ${QUARRY_INSTALL_SOURCE}/install_text.cpp)
target_include_directories(quarry_install_text PUBLIC ${QUARRY_DESKTOP_ROOT})

# The icons, the manual pages and Debian's files are written at build time by
# our own tool, from the game's art, from the programs' --help and from
# CHANGELOG.md and COPYING.
add_executable(quarry-install-files ${QUARRY_INSTALL_SOURCE}/install_files.cpp)
target_link_libraries(quarry-install-files PRIVATE quarry_desktop quarry_install_text)

set(QUARRY_ICON_SIZES 48 64 96 128 192 256 512)
set(QUARRY_ICONS "")
foreach(size IN LISTS QUARRY_ICON_SIZES)
  list(APPEND QUARRY_ICONS ${QUARRY_INSTALL_FILES}/icons/${size}x${size}/apps/quarry.png)
endforeach()
add_custom_command(OUTPUT ${QUARRY_ICONS}
  COMMAND quarry-install-files icons ${QUARRY_INSTALL_FILES}/icons quarry
  DEPENDS quarry-install-files
  COMMENT "Painting the application icons")

# quarry(6) and quarry-headless(6): each page's frame filled in from what its
# program's --help says, so that the two cannot disagree.
set(QUARRY_MAN_PAGES "")
foreach(program quarry quarry-headless)
  set(page ${QUARRY_INSTALL_FILES}/${program}.6)
  configure_file(${QUARRY_INSTALL_SOURCE}/${program}.6.in ${page}.in @ONLY)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND $<TARGET_FILE:${program}> --help > ${QUARRY_INSTALL_FILES}/${program}.usage
    COMMAND quarry-install-files man ${page}.in ${QUARRY_INSTALL_FILES}/${program}.usage ${page}
    COMMAND gzip -9 -n -f -k ${page}
    DEPENDS ${program} quarry-install-files ${page}.in
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  list(APPEND QUARRY_MAN_PAGES ${page} ${page}.gz)
endforeach()

# The menu entry starts the game by its name, found on the PATH, where
# `cmake --install` may put it anywhere; the package's names /usr/games.
set(QUARRY_PACKAGE_PREFIX /usr)
set(QUARRY_PACKAGE_GAMESDIR games)
set(QUARRY_EXEC quarry)
configure_file(${QUARRY_INSTALL_SOURCE}/quarry.desktop.in ${QUARRY_INSTALL_FILES}/quarry.desktop @ONLY)
set(QUARRY_EXEC ${QUARRY_PACKAGE_PREFIX}/${QUARRY_PACKAGE_GAMESDIR}/quarry)
configure_file(${QUARRY_INSTALL_SOURCE}/quarry.desktop.in ${QUARRY_INSTALL_FILES}/package/quarry.desktop @ONLY)

# Debian's changelog from CHANGELOG.md and its copyright file from COPYING.
set(QUARRY_PACKAGE_DOCS ${QUARRY_INSTALL_FILES}/package/changelog.gz ${QUARRY_INSTALL_FILES}/package/copyright)
add_custom_command(OUTPUT ${QUARRY_INSTALL_FILES}/package/changelog ${QUARRY_INSTALL_FILES}/package/changelog.gz
  COMMAND quarry-install-files changelog ${QUARRY_CHANGELOG} quarry ${QUARRY_PACKAGE_MAINTAINER}
          ${QUARRY_INSTALL_FILES}/package/changelog
  COMMAND gzip -9 -n -f -k ${QUARRY_INSTALL_FILES}/package/changelog
  DEPENDS quarry-install-files ${QUARRY_CHANGELOG}
  COMMENT "Writing Debian's changelog from CHANGELOG.md"
  VERBATIM)
add_custom_command(OUTPUT ${QUARRY_INSTALL_FILES}/package/copyright
  COMMAND quarry-install-files copyright ${CMAKE_SOURCE_DIR}/COPYING Quarry ${QUARRY_INSTALL_FILES}/package/copyright
  DEPENDS quarry-install-files ${CMAKE_SOURCE_DIR}/COPYING
  COMMENT "Writing Debian's copyright file from COPYING"
  VERBATIM)

configure_file(${QUARRY_INSTALL_SOURCE}/metainfo.xml.in ${QUARRY_INSTALL_FILES}/${QUARRY_APP_ID}.metainfo.xml @ONLY)
add_custom_target(quarry-install-data ALL DEPENDS ${QUARRY_ICONS} ${QUARRY_MAN_PAGES} ${QUARRY_PACKAGE_DOCS})

# Two layouts from one build. `cmake --install` takes the programs and the
# data: the programs in bin/ under any prefix. The .deb takes the data and
# the package, which only CPack installs: the programs in /usr/games, where
# Debian puts games, the menu entry that names them there, and Debian's
# changelog and copyright files.
install(TARGETS quarry RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install(FILES ${QUARRY_INSTALL_FILES}/quarry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT programs)

install(FILES ${QUARRY_INSTALL_FILES}/${QUARRY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT data)
install(DIRECTORY ${QUARRY_INSTALL_FILES}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT data)
install(FILES ${QUARRY_INSTALL_FILES}/quarry.6.gz ${QUARRY_INSTALL_FILES}/quarry-headless.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT data)

install(TARGETS quarry quarry-headless RUNTIME DESTINATION ${QUARRY_PACKAGE_GAMESDIR} COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${QUARRY_INSTALL_FILES}/package/quarry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT package EXCLUDE_FROM_ALL)
install(FILES ${QUARRY_PACKAGE_DOCS} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarry COMPONENT package EXCLUDE_FROM_ALL)

# The .deb: `cpack --config CPackConfig.cmake` in the build folder (see
# `./quarry.sh package`). The libraries it needs are found by dpkg-shlibdeps;
# the font and its lookup are named here, as the game opens them by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarry)
set(CPACK_PACKAGE_VENDOR "The Quarry developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle mining game")
set(CPACK_PACKAGE_DESCRIPTION "Tap the block in the middle of the screen to break it and collect wood,
bricks and steel, sell them for money, and spend the money on a stronger
pickaxe, an auto-clicker and bonuses. Every tenth block a boss comes with
twenty seconds on the clock; beat it to reach the next level. Later,
rebuild the quarry for permanent perks and collect pickaxe skins.

The package also holds quarry-headless, the same game without a screen,
driven by a script.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUARRY_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX ${QUARRY_PACKAGE_PREFIX})
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};data;/"
                                 "${CMAKE_BINARY_DIR};${PROJECT_NAME};package;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
