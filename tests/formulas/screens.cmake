korv_add_gtest(formulas_screen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/burn_viewer_fit_test.cpp
  LIBS formulas)
