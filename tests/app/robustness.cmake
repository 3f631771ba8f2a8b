# Hostile files (a damaged chapter archive, hostile PDFs and pictures) through the real
# windows, and a long-use run that opens and closes every window a few hundred times.
find_package(ZLIB REQUIRED)
korv_add_gtest(hostile_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/hostile_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hostile_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hostile_zip.h
  LIBS document_viewer formulas ZLIB::ZLIB)
