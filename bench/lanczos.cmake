korv_add_bench(lanczos_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/lanczos_bench.cpp LIBS imaging)
