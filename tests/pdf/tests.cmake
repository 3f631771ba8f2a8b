korv_add_gtest(pdf_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chapter_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/natural_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chapter_texts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chapter_pdf_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewer_session_test.cpp
  LIBS pdf PkgConfig::LIBZIP Qt6::Test)
