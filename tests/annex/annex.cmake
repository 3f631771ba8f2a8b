korv_add_gtest(annex_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/citation_test.cpp
  LIBS annex)
