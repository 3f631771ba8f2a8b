korv_add_bench(window_art_bench QT_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_art_bench.cpp LIBS shell)
