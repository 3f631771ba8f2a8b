# Desktop conventions: the command line, dark palettes, small screens.
if(UNIX AND NOT APPLE)
  add_test(NAME app.command_line
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/command_line_test.sh
      $<TARGET_FILE:cong-thuong-tich> ${PROJECT_VERSION})
  set_tests_properties(app.command_line PROPERTIES TIMEOUT 60)
endif()

korv_add_gtest(desktop_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/desktop_test.cpp
  LIBS main_window formulas document_viewer)

if(UNIX AND NOT APPLE)
  # On a real X server through xvfb-run: window properties that the offscreen platform has not.
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(x11_window_tests ${CMAKE_CURRENT_LIST_DIR}/x11_window_test.cpp)
  target_link_libraries(x11_window_tests PRIVATE korv_test_main formulas Qt6::Test korv::options)
  add_dependencies(x11_window_tests runtime_resources)
  add_test(NAME app.x11_windows
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:x11_window_tests>)
  set_tests_properties(app.x11_windows PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb"
    TIMEOUT 60
    RESOURCE_LOCK xvfb)
endif()
