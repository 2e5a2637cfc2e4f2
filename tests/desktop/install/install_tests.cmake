# The installed game: `cmake --install` into a folder of the build tree, and
# what the .deb takes into another, the files a desktop looks for, and the
# Debian tools' verdict on them (each skipped, saying so, when its tool is not
# installed).
set(QUARRY_TEST_PREFIX ${CMAKE_BINARY_DIR}/install-test/usr)
set(QUARRY_TEST_PACKAGE ${CMAKE_BINARY_DIR}/install-test-package/usr)
function(quarry_install_test name check)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${QUARRY_TEST_PREFIX}
                   -DPACKAGE=${QUARRY_TEST_PACKAGE} -DVERSION=${PROJECT_VERSION} -DAPP_ID=${QUARRY_APP_ID}
                   "-DICON_SIZES=${QUARRY_ICON_SIZES}" -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/install_check.cmake)
endfunction()

quarry_install_test(Install.PutsEverythingWhereADesktopLooks layout)
set_tests_properties(Install.PutsEverythingWhereADesktopLooks PROPERTIES FIXTURES_SETUP quarry_installed)
quarry_install_test(Install.PackageHasTheGamesInUsrGamesAndDebiansFiles package)
set_tests_properties(Install.PackageHasTheGamesInUsrGamesAndDebiansFiles PROPERTIES FIXTURES_SETUP quarry_packaged)

foreach(check desktop-file-validate appstreamcli groff dpkg-parsechangelog)
  quarry_install_test(Install.ValidatesWith.${check} ${check})
  set_tests_properties(Install.ValidatesWith.${check} PROPERTIES FIXTURES_REQUIRED "quarry_installed;quarry_packaged"
                       SKIP_REGULAR_EXPRESSION "is not installed: skipped")
endforeach()
