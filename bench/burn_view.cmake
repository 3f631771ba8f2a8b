korv_add_bench(burn_view_bench QT_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/burn_view_bench.cpp LIBS formulas)
add_dependencies(burn_view_bench runtime_resources)
