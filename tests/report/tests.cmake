korv_add_gtest(report_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/number_words_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/working_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/case_sheet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/conclusion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/odt_finish_test.cpp
  LIBS report PkgConfig::LIBZIP)
# The ODT read by LibreOffice, headless; a run of a few seconds.
korv_add_gtest(report_office_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/conclusion_office_test.cpp
  LIBS report pdf
  LABELS office)
