korv_add_bench(window_art_bench QT_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_art_bench.cpp LIBS ui_kit)
# The icon built in memory is the one the tests read too.
target_include_directories(window_art_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
