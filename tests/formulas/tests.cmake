korv_add_gtest(formulas_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/formula_cards_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advanced_window_test.cpp
  LIBS formulas Qt6::Test)
korv_add_gtest(burn_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/burn_card_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_full_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_tiles_test.cpp
  LIBS formulas Qt6::Test)
# At two device pixels per logical pixel (the test sets the scale factor itself).
korv_add_gtest(burn_hidpi_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/burn_hidpi_test.cpp
  LIBS formulas)
korv_add_gtest(formulas_screen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/burn_viewer_fit_test.cpp
  LIBS formulas)
