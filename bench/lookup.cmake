korv_add_bench(lookup_bench QT_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookup_bench.cpp LIBS lookup)
