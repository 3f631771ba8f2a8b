# The chapter archive, the natural sort key and the chapter list widgets.
target_sources(document_viewer PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chapter_archive.cpp ${CMAKE_CURRENT_LIST_DIR}/chapter_archive.h
  ${CMAKE_CURRENT_LIST_DIR}/natural_key.cpp ${CMAKE_CURRENT_LIST_DIR}/natural_key.h
  ${CMAKE_CURRENT_LIST_DIR}/rounded_shape.cpp ${CMAKE_CURRENT_LIST_DIR}/rounded_shape.h
  ${CMAKE_CURRENT_LIST_DIR}/chapter_card.cpp ${CMAKE_CURRENT_LIST_DIR}/chapter_card.h
  ${CMAKE_CURRENT_LIST_DIR}/chapter_scrollbar.cpp ${CMAKE_CURRENT_LIST_DIR}/chapter_scrollbar.h)

# The committed PDFs are packed into the ZIP at build time (pack_chapters, from tools/)
# and the ZIP is compiled in as the resource ":/chapters/thongtu22.zip". It is deflated
# already, so rcc must not compress it again.
file(GLOB _chapter_pdfs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/chapters/pdf/*.pdf")
set(_chapter_zip_dir "${CMAKE_CURRENT_BINARY_DIR}/chapters")
set(_chapter_zip "${_chapter_zip_dir}/thongtu22.zip")
add_custom_command(OUTPUT "${_chapter_zip}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_chapter_zip_dir}"
  COMMAND pack_chapters "${_chapter_zip}" ${_chapter_pdfs}
  DEPENDS pack_chapters ${_chapter_pdfs}
  COMMENT "Packing the chapter archive"
  VERBATIM)
set_source_files_properties("${_chapter_zip}" PROPERTIES GENERATED TRUE)
qt_add_resources(document_viewer chapter_archive
  PREFIX "/chapters"
  BASE "${_chapter_zip_dir}"
  FILES "${_chapter_zip}"
  OPTIONS -no-compress)
