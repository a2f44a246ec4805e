# A short libFuzzer run of the replay reader, built with clang apart from the main build.
add_test(NAME replay.fuzz_replay_reader
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../../tools/fuzz/build_and_run.sh
            ${CMAKE_CURRENT_LIST_DIR}/../../.. ${CMAKE_BINARY_DIR}/fuzz/replay_reader 20 replay_reader)
set_tests_properties(replay.fuzz_replay_reader PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
