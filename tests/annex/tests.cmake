korv_add_gtest(annex_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/citation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/annex_data_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lookup_logic_test.cpp
  LIBS annex)
target_compile_definitions(annex_tests PRIVATE
  KORV_CHAPTER_SOURCES="${PROJECT_SOURCE_DIR}/resources/chapters/source"
  KORV_ANNEX_JSON="${KORV_ANNEX_JSON}")

# Apart, since the first call of Annex::builtin() keeps the data for the process.
korv_add_gtest(annex_release_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/annex_release_test.cpp
  LIBS annex)

# The build-time reader of the sources, and the tool failing on a row it cannot read.
korv_add_gtest(annex_source_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/annex_source_test.cpp
  LIBS annex_source)
add_dependencies(annex_source_tests annex_data)
target_compile_definitions(annex_source_tests PRIVATE
  KORV_ANNEX_DATA_TOOL="$<TARGET_FILE:annex_data>"
  KORV_CHAPTER_SOURCES="${PROJECT_SOURCE_DIR}/resources/chapters/source")

# The typeset chapters, read back with MuPDF, against the layout rules and the items' pages.
korv_add_gtest(typeset_chapter_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/typeset_chapters_test.cpp
  LIBS annex pdf)
target_compile_definitions(typeset_chapter_tests PRIVATE
  KORV_CHAPTER_PDFS="${PROJECT_SOURCE_DIR}/resources/chapters/pdf")
