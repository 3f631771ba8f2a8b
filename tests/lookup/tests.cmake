korv_add_gtest(lookup_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookup_window_test.cpp
  LIBS lookup Qt6::Test)
