korv_add_bench(window_art_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_art_bench.cpp LIBS shell)
