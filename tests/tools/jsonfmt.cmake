# The JSON formatter is a separate executable; its layout code is compiled into the tests directly.
target_sources(brasswick_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/jsonfmt/JsonFormat.cpp)
target_include_directories(brasswick_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/jsonfmt)
