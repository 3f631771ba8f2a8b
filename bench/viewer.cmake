korv_add_bench(viewer_bench QT_MAIN SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer_bench.cpp LIBS viewer)
