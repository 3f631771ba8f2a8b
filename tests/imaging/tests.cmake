korv_add_gtest(imaging_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lanczos_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/serial_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wheel_accumulator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shipped_fonts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_coverage_test.cpp
  LIBS imaging Qt6::Test)
target_compile_definitions(imaging_tests PRIVATE
  KORV_TEST_FONT="${KORV_FONT_DIR}/DejaVuSans.ttf")
