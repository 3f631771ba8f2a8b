korv_add_gtest(shell_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/resources_test.cpp ${CMAKE_CURRENT_LIST_DIR}/dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wheel_accumulator_test.cpp ${CMAKE_CURRENT_LIST_DIR}/serial_image_test.cpp
  LIBS shell)
