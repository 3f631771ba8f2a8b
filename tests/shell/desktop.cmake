korv_add_gtest(shell_desktop_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_fit_test.cpp ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp
  LIBS shell)
