korv_add_gtest(viewer_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pdf_document_test.cpp
  LIBS document_viewer)
