find_package(Qt6 REQUIRED COMPONENTS Test)
korv_add_gtest(chapter_scrollbar_sync_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chapter_scrollbar_sync_test.cpp
  LIBS document_viewer Qt6::Test)
