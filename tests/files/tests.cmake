korv_add_gtest(files_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/result_test.cpp ${CMAKE_CURRENT_LIST_DIR}/app_data_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/low_memory_test.cpp
  LIBS files)
korv_add_gtest(resource_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/resources_test.cpp
  LIBS files ui_kit)
