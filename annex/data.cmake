# The item table: annex.json is generated at build time by tools/annex_data from the
# chapter sources and the typesetter's row-page map, and installed beside the other data;
# its compact image (item_io.h) is compiled in as ":/annex/annex.bin".
target_sources(annex PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/item.h
  ${CMAKE_CURRENT_LIST_DIR}/item_io.h ${CMAKE_CURRENT_LIST_DIR}/item_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/annex_data.h ${CMAKE_CURRENT_LIST_DIR}/annex_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search.h ${CMAKE_CURRENT_LIST_DIR}/search.cpp)

file(GLOB _annex_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/chapters/source/chuong-*.md")
set(_annex_pages "${PROJECT_SOURCE_DIR}/resources/chapters/pdf/row-pages.tsv")
set(_annex_dir "${CMAKE_CURRENT_BINARY_DIR}/data")
set(_annex_json "${_annex_dir}/annex.json")
set(_annex_image "${_annex_dir}/annex.bin")
add_custom_command(OUTPUT "${_annex_json}" "${_annex_image}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_annex_dir}"
  COMMAND annex_data "${PROJECT_SOURCE_DIR}/resources/chapters/source" "${_annex_pages}"
          "${_annex_json}" "${_annex_image}"
  DEPENDS annex_data ${_annex_sources} "${_annex_pages}"
  COMMENT "Reading the annex tables into annex.json"
  VERBATIM)
set_source_files_properties("${_annex_json}" "${_annex_image}" PROPERTIES GENERATED TRUE)
qt_add_resources(annex annex_data
  PREFIX "/annex"
  BASE "${_annex_dir}"
  FILES "${_annex_image}"
  OPTIONS -no-compress)
set(KORV_ANNEX_JSON "${_annex_json}" CACHE INTERNAL "The generated annex data")
