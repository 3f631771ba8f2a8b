# The item table: annex.json is generated at build time by tools/annex_data from the
# chapter sources and the typesetter's row-page map, compiled in as ":/annex/annex.json"
# and installed beside the other data.
target_sources(annex PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/item.h
  ${CMAKE_CURRENT_LIST_DIR}/annex_data.h ${CMAKE_CURRENT_LIST_DIR}/annex_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search.h ${CMAKE_CURRENT_LIST_DIR}/search.cpp)

file(GLOB _annex_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/chapters/source/chuong-*.md")
set(_annex_pages "${PROJECT_SOURCE_DIR}/resources/chapters/pdf/row-pages.tsv")
set(_annex_dir "${CMAKE_CURRENT_BINARY_DIR}/data")
set(_annex_json "${_annex_dir}/annex.json")
add_custom_command(OUTPUT "${_annex_json}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_annex_dir}"
  COMMAND annex_data "${PROJECT_SOURCE_DIR}/resources/chapters/source" "${_annex_pages}"
          "${_annex_json}"
  DEPENDS annex_data ${_annex_sources} "${_annex_pages}"
  COMMENT "Reading the annex tables into annex.json"
  VERBATIM)
set_source_files_properties("${_annex_json}" PROPERTIES GENERATED TRUE)
qt_add_resources(annex annex_data
  PREFIX "/annex"
  BASE "${_annex_dir}"
  FILES "${_annex_json}")
set(KORV_ANNEX_JSON "${_annex_json}" CACHE INTERNAL "The generated annex data")
