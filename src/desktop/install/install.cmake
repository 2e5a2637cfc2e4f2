# Installing the desktop game where a Debian desktop looks for it (the
# program, its menu entry, icons, AppStream metainfo and manual page), and a
# .deb of it made by CPack.
include(GNUInstallDirs)

set(QUARRY_APP_ID "org.example.Quarry" CACHE STRING "The game's AppStream identifier, a reverse domain name")
# The date of this version's release, on the manual page and in the metainfo.
set(QUARRY_RELEASE_DATE "2026-12-23")
set(QUARRY_INSTALL_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(QUARRY_INSTALL_FILES ${CMAKE_BINARY_DIR}/install-files)

# The icons and the manual page are written at build time by our own tool,
# from the game's art and from its usage text.
add_executable(quarry-install-files ${QUARRY_INSTALL_SOURCE}/install_files.cpp)
target_link_libraries(quarry-install-files PRIVATE quarry_desktop)

set(QUARRY_ICON_SIZES 48 64 96 128 192 256 512)
set(QUARRY_ICONS "")
foreach(size IN LISTS QUARRY_ICON_SIZES)
  list(APPEND QUARRY_ICONS ${QUARRY_INSTALL_FILES}/icons/${size}x${size}/apps/quarry.png)
endforeach()
add_custom_command(OUTPUT ${QUARRY_ICONS}
  COMMAND quarry-install-files icons ${QUARRY_INSTALL_FILES}/icons quarry
  DEPENDS quarry-install-files
  COMMENT "Painting the application icons")

configure_file(${QUARRY_INSTALL_SOURCE}/quarry.6.in ${QUARRY_INSTALL_FILES}/quarry.6.in @ONLY)
add_custom_command(OUTPUT ${QUARRY_INSTALL_FILES}/quarry.6 ${QUARRY_INSTALL_FILES}/quarry.6.gz
  COMMAND quarry-install-files man ${QUARRY_INSTALL_FILES}/quarry.6.in ${QUARRY_INSTALL_FILES}/quarry.6
  COMMAND gzip -9 -n -f -k ${QUARRY_INSTALL_FILES}/quarry.6
  DEPENDS quarry-install-files ${QUARRY_INSTALL_FILES}/quarry.6.in
  COMMENT "Writing the manual page")

configure_file(${QUARRY_INSTALL_SOURCE}/metainfo.xml.in ${QUARRY_INSTALL_FILES}/${QUARRY_APP_ID}.metainfo.xml @ONLY)
add_custom_target(quarry-install-data ALL DEPENDS ${QUARRY_ICONS} ${QUARRY_INSTALL_FILES}/quarry.6)

install(TARGETS quarry RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUARRY_INSTALL_SOURCE}/quarry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUARRY_INSTALL_FILES}/${QUARRY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUARRY_INSTALL_FILES}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${QUARRY_INSTALL_FILES}/quarry.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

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
set(QUARRY_PACKAGE_MAINTAINER "The Quarry developers <quarry@example.org>"
    CACHE STRING "The Maintainer field of the .deb")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUARRY_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
