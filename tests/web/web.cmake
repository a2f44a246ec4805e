# The web page: built by scripts/web.sh into build/web, then played in headless Chromium
# (`ctest -L web`). Skipped where Emscripten is not installed. The presets' runs leave them out;
# scripts/test.sh runs them after the rest.
set(WEB_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME web_build COMMAND bash ${WEB_TEST_DIR}/run.sh build)
add_test(NAME web_page COMMAND bash ${WEB_TEST_DIR}/run.sh page ${CMAKE_SOURCE_DIR}/build/web/site
    $<TARGET_FILE:brasswick> ${CMAKE_BINARY_DIR}/web-test)
set_tests_properties(web_build PROPERTIES LABELS web FIXTURES_SETUP web_site SKIP_RETURN_CODE 77 TIMEOUT 3600)
set_tests_properties(web_page PROPERTIES LABELS web FIXTURES_REQUIRED web_site SKIP_RETURN_CODE 77 TIMEOUT 600)
