korv_add_gtest(report_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/number_words_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/working_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/case_sheet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/conclusion_test.cpp
  LIBS report PkgConfig::LIBZIP)
