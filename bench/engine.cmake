korv_add_bench(engine_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/backward_addition_bench.cpp
  LIBS engine)
