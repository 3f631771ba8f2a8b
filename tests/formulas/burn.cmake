find_package(Qt6 REQUIRED COMPONENTS Test)
korv_add_gtest(burn_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lanczos_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_card_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_full_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_tiles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_test_support.h
  LIBS formulas Qt6::Test)

# At two device pixels per logical pixel (the test sets the scale factor itself).
korv_add_gtest(burn_hidpi_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/burn_hidpi_test.cpp
  LIBS formulas)
