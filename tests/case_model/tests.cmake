korv_add_gtest(case_model_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/case_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_values_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/case_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recovery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/injury_table_model_test.cpp
  LIBS case_model Qt6::Test)
