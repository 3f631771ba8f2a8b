korv_add_bench(chapter_search_bench QT_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/chapter_search_bench.cpp LIBS viewer)
