# The installed game: `cmake --install` into a folder of the build tree, the
# files a desktop looks for, and the Debian tools' verdict on them (each
# skipped, saying so, when its tool is not installed).
set(QUARRY_TEST_PREFIX ${CMAKE_BINARY_DIR}/install-test/usr)
function(quarry_install_test name check)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${QUARRY_TEST_PREFIX}
                   -DAPP_ID=${QUARRY_APP_ID} "-DICON_SIZES=${QUARRY_ICON_SIZES}"
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/install_check.cmake)
endfunction()

quarry_install_test(Install.PutsEverythingWhereADesktopLooks layout)
set_tests_properties(Install.PutsEverythingWhereADesktopLooks PROPERTIES FIXTURES_SETUP quarry_installed)

foreach(check desktop-file-validate appstreamcli groff)
  quarry_install_test(Install.ValidatesWith.${check} ${check})
  set_tests_properties(Install.ValidatesWith.${check} PROPERTIES FIXTURES_REQUIRED quarry_installed
                       SKIP_REGULAR_EXPRESSION "is not installed: skipped")
endforeach()
