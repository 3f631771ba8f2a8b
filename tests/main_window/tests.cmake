korv_add_gtest(main_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/grid_navigation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/step_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/step_detail_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/citations_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/case_actions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/measured_rates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lookup_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/case_details_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/low_memory_test.cpp
  LIBS main_window Qt6::Test Qt6::PrintSupport)
