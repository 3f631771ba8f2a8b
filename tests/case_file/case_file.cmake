korv_add_gtest(case_file_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/case_format_test.cpp
  LIBS case_file)
