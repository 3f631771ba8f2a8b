korv_add_gtest(ui_kit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_fit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/card_kit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/card_style_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mnemonics_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/accessibility_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/announced_label_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_setup_test.cpp
  LIBS ui_kit Qt6::Test)
