# A short libFuzzer run of the save-file reader, built with clang apart from the main build.
add_test(NAME account.fuzz_save_reader
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../../tools/fuzz/build_and_run.sh
            ${CMAKE_CURRENT_LIST_DIR}/../../.. ${CMAKE_BINARY_DIR}/fuzz/save_reader 20)
set_tests_properties(account.fuzz_save_reader PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
