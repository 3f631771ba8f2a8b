# Hostile files (a damaged chapter archive, hostile PDFs and pictures) through the real
# windows, and a long-use run that opens and closes every window a few hundred times.
find_package(ZLIB REQUIRED)
korv_add_gtest(hostile_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/hostile_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hostile_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hostile_zip.h
  LIBS document_viewer formulas ZLIB::ZLIB)

# One ctest entry for the whole run, labelled so it can be picked out or left out:
#   ctest -L long-use      ctest -LE long-use
add_executable(long_use_tests ${CMAKE_CURRENT_LIST_DIR}/long_use_test.cpp)
target_link_libraries(long_use_tests PRIVATE korv_test_main main_window korv::options)
add_dependencies(long_use_tests runtime_resources)
add_test(NAME app.long_use COMMAND long_use_tests)
set_tests_properties(app.long_use PROPERTIES
  LABELS long-use
  TIMEOUT 300
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
