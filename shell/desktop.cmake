# Fitting windows to the screen, and the command line read before the window system starts.
target_sources(shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/screen_fit.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_fit.h
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp ${CMAKE_CURRENT_LIST_DIR}/command_line.h)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "KORV_VERSION=\"${PROJECT_VERSION}\"")
