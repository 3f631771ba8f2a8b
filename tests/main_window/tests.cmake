korv_add_gtest(main_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/grid_navigation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/step_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/step_detail_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/citations_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/case_actions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/measured_rates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lookup_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/case_details_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/injury_notes_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/low_memory_test.cpp
  LIBS main_window Qt6::Test Qt6::PrintSupport)

if(UNIX AND NOT APPLE)
  # The windows' message lines on a real X screen with the accessibility bridge on (the
  # offscreen platform has none), on a private session bus.
  add_executable(announcement_tests ${CMAKE_CURRENT_LIST_DIR}/announcements_test.cpp)
  target_link_libraries(announcement_tests PRIVATE korv_test_main main_window Qt6::Test
    korv::options)
  add_dependencies(announcement_tests runtime_resources)
  add_test(NAME main_window.announcements
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24"
            bash ${PROJECT_SOURCE_DIR}/tests/lookup/with_accessibility_bus.sh
            $<TARGET_FILE:announcement_tests>)
  set_tests_properties(main_window.announcements PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
    TIMEOUT 60
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK xvfb)
endif()
