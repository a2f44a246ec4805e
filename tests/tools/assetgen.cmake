# The asset generator is a separate executable; its encoders are compiled into the tests directly.
target_sources(brasswick_tests PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/assetgen/PngEncoder.cpp
    ${CMAKE_SOURCE_DIR}/tools/assetgen/WavEncoder.cpp)
target_include_directories(brasswick_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen)
