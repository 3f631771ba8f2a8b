# The viewer window, its page rendering and its search.
target_sources(document_viewer PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pdf_document.cpp ${CMAKE_CURRENT_LIST_DIR}/pdf_document.h
  ${CMAKE_CURRENT_LIST_DIR}/text_search.cpp ${CMAKE_CURRENT_LIST_DIR}/text_search.h
  ${CMAKE_CURRENT_LIST_DIR}/chapter_texts.cpp ${CMAKE_CURRENT_LIST_DIR}/chapter_texts.h
  ${CMAKE_CURRENT_LIST_DIR}/zoom_steps.cpp ${CMAKE_CURRENT_LIST_DIR}/zoom_steps.h
  ${CMAKE_CURRENT_LIST_DIR}/page_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/page_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/page_cache.cpp ${CMAKE_CURRENT_LIST_DIR}/page_cache.h
  ${CMAKE_CURRENT_LIST_DIR}/wheel_steps.cpp ${CMAKE_CURRENT_LIST_DIR}/wheel_steps.h
  ${CMAKE_CURRENT_LIST_DIR}/status_text.cpp ${CMAKE_CURRENT_LIST_DIR}/status_text.h
  ${CMAKE_CURRENT_LIST_DIR}/page_view.cpp ${CMAKE_CURRENT_LIST_DIR}/page_view.h
  ${CMAKE_CURRENT_LIST_DIR}/viewer_style.cpp ${CMAKE_CURRENT_LIST_DIR}/viewer_style.h)
