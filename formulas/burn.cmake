# The burn chart: picture loading, the Lanczos resampler, the shared picture view, the
# card and the full-size viewer.
target_sources(formulas PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/burn_geometry.cpp ${CMAKE_CURRENT_LIST_DIR}/burn_geometry.h
  ${CMAKE_CURRENT_LIST_DIR}/burn_picture.cpp ${CMAKE_CURRENT_LIST_DIR}/burn_picture.h
  ${CMAKE_CURRENT_LIST_DIR}/burn_picture_view.cpp ${CMAKE_CURRENT_LIST_DIR}/burn_picture_view.h
  ${CMAKE_CURRENT_LIST_DIR}/burn_tiles.cpp ${CMAKE_CURRENT_LIST_DIR}/burn_tiles.h
  ${CMAKE_CURRENT_LIST_DIR}/burn_card.cpp ${CMAKE_CURRENT_LIST_DIR}/burn_card.h
  ${CMAKE_CURRENT_LIST_DIR}/burn_full_window.cpp ${CMAKE_CURRENT_LIST_DIR}/burn_full_window.h
  ${CMAKE_CURRENT_LIST_DIR}/lanczos.cpp ${CMAKE_CURRENT_LIST_DIR}/lanczos.h)
find_package(Threads REQUIRED)
target_link_libraries(formulas PRIVATE Threads::Threads)
