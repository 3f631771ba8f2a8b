korv_add_gtest(imaging_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lanczos_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/serial_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wheel_accumulator_test.cpp
  LIBS imaging Qt6::Test)
