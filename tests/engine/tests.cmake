korv_add_gtest(engine_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/backward_addition_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decimal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typed_number_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry_test.cpp
  LIBS engine)
