korv_add_gtest(lookup_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookup_window_test.cpp
  LIBS lookup Qt6::Test)

if(UNIX AND NOT APPLE)
  # On a real X screen with the accessibility bridge on (the offscreen platform has none),
  # on a private session bus.
  add_executable(lookup_screen_reader_tests ${CMAKE_CURRENT_LIST_DIR}/screen_reader_test.cpp)
  target_link_libraries(lookup_screen_reader_tests PRIVATE korv_test_main lookup Qt6::Test
    korv::options)
  add_dependencies(lookup_screen_reader_tests runtime_resources)
  add_test(NAME lookup.screen_reader
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24"
            bash ${CMAKE_CURRENT_LIST_DIR}/with_accessibility_bus.sh
            $<TARGET_FILE:lookup_screen_reader_tests>)
  set_tests_properties(lookup.screen_reader PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
    TIMEOUT 60
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK xvfb)
endif()
