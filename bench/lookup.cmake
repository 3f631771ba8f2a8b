korv_add_bench(lookup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookup_bench.cpp LIBS lookup)
