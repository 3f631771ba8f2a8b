korv_add_bench(annex_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/annex_bench.cpp LIBS annex)
target_compile_definitions(annex_bench PRIVATE KORV_ANNEX_JSON="${KORV_ANNEX_JSON}")
