# The desktop front end's tests: the painter, the synthesiser and the
# front end's pieces, plus a smoke test of the game rendering offscreen.
file(GLOB QUARRY_DESKTOP_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(test_desktop ${QUARRY_DESKTOP_TESTS} ${CMAKE_CURRENT_SOURCE_DIR}/support/test_main.cpp)
target_include_directories(test_desktop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_desktop PRIVATE quarry_desktop quarry_install_text GTest::gtest GTest::gmock)
# The tests pick the offscreen video driver and the software renderer
# themselves; what the sanitizers need is in sanitize/.
# A minute of play drawn twice and compared after every frame takes most of a
# minute under ThreadSanitizer: these tests get longer and start first.
gtest_discover_tests(test_desktop DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 180 COST 180)
target_compile_definitions(test_desktop PRIVATE QUARRY_DESKTOP_EXE="$<TARGET_FILE:quarry>")
add_dependencies(test_desktop quarry)
# The generated manual pages, read by a test beside their programs' --help, and the installed game.
add_dependencies(test_desktop quarry-install-data quarry-headless)
target_compile_definitions(test_desktop PRIVATE QUARRY_MAN_PAGE="${QUARRY_INSTALL_FILES}/quarry.6"
                                                QUARRY_HEADLESS_EXE="$<TARGET_FILE:quarry-headless>"
                                                QUARRY_HEADLESS_MAN_PAGE="${QUARRY_INSTALL_FILES}/quarry-headless.6")
include(${CMAKE_CURRENT_LIST_DIR}/install/install_tests.cmake)
