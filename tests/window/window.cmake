# The game in a real window: an Xvfb server, SDL's x11 video driver and an accelerated renderer.
# Its own executable, since every other test gets SDL's dummy video driver.
file(GLOB WINDOW_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(brasswick_window_tests ${WINDOW_TEST_SOURCES})
target_include_directories(brasswick_window_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(brasswick_window_tests PRIVATE brasswick_lib GTest::gtest GTest::gtest_main)
target_compile_options(brasswick_window_tests PRIVATE ${BRASSWICK_WARNINGS})
brasswick_needs_data(brasswick_window_tests)
gtest_discover_tests(brasswick_window_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS window TIMEOUT 300)
