korv_add_gtest(files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/resources_test.cpp
  LIBS files ui_kit)
