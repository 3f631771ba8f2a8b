korv_add_bench(window_memory_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_memory_bench.cpp
  LIBS main_window)
target_include_directories(window_memory_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
add_dependencies(window_memory_bench runtime_resources)
