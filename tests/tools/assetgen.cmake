# The asset generator is a separate executable; its writers are compiled into the tests directly.
target_sources(brasswick_tests PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/assetgen/PngWriter.cpp
    ${CMAKE_SOURCE_DIR}/tools/assetgen/WavEncoder.cpp)
target_include_directories(brasswick_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen)
target_link_libraries(brasswick_tests PRIVATE PNG::PNG PkgConfig::VORBIS PkgConfig::EBUR128)
target_compile_definitions(brasswick_tests PRIVATE BRASSWICK_GENERATED_PIXELS="${CMAKE_SOURCE_DIR}/tests/data/generated_pixels.txt")
