korv_add_gtest(rate_cards_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/rate_cards_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_tick_chart_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/enter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/card_lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sized_combo_test.cpp
  LIBS rate_cards Qt6::Test)
