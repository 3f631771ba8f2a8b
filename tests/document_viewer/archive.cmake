korv_add_gtest(chapter_archive_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chapter_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/natural_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zip_fixture.h
  LIBS document_viewer PkgConfig::LIBZIP)
korv_add_gtest(chapter_widgets_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chapter_widgets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rounded_shape_test.cpp
  LIBS document_viewer Qt6::Test)
korv_add_gtest(chapter_pdf_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chapter_pdf_test.cpp
  LIBS document_viewer Qt6::Test)
