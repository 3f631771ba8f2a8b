korv_add_gtest(formulas_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formula_cards_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/card_kit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advanced_window_test.cpp
  LIBS formulas Qt6::Test)
