find_package(Qt6 REQUIRED COMPONENTS Test)
korv_add_gtest(viewer_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pdf_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chapter_texts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_fixture.h
  LIBS document_viewer)
korv_add_gtest(viewer_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tt22_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_fixture.h
  LIBS document_viewer Qt6::Test PkgConfig::LIBZIP)
