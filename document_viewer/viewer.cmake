# The viewer window, its page rendering and its search.
target_sources(document_viewer PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pdf_document.cpp ${CMAKE_CURRENT_LIST_DIR}/pdf_document.h
  ${CMAKE_CURRENT_LIST_DIR}/text_search.cpp ${CMAKE_CURRENT_LIST_DIR}/text_search.h)
