korv_add_bench(chapter_archive_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chapter_archive_bench.cpp
  LIBS pdf)
