korv_add_gtest(chapter_widgets_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chapter_widgets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rounded_shape_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chapter_scrollbar_sync_test.cpp
  LIBS viewer Qt6::Test)
korv_add_gtest(viewer_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tt22_window_test.cpp
  LIBS viewer Qt6::Test PkgConfig::LIBZIP)

if(UNIX AND NOT APPLE)
  # Real key events from a real X server; see real_keys_test.cpp.
  add_executable(viewer_real_keys_tests ${CMAKE_CURRENT_LIST_DIR}/real_keys_test.cpp)
  target_link_libraries(viewer_real_keys_tests PRIVATE korv_test_main viewer Qt6::Test
    korv::options)
  add_dependencies(viewer_real_keys_tests runtime_resources)
  add_test(NAME viewer.real_keys
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24"
      env QT_QPA_PLATFORM=xcb $<TARGET_FILE:viewer_real_keys_tests>)
  set_tests_properties(viewer.real_keys PROPERTIES
    LABELS linux-only
    TIMEOUT 60
    RESOURCE_LOCK xvfb)
endif()
