# Desktop conventions: the command line, dark palettes, small screens.
find_package(Qt6 REQUIRED COMPONENTS Test)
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
  add_executable(x11_window_tests ${CMAKE_CURRENT_LIST_DIR}/x11_window_test.cpp)
  target_link_libraries(x11_window_tests PRIVATE korv_test_main main_window formulas Qt6::Test
    korv::options)
  add_dependencies(x11_window_tests runtime_resources)
  add_test(NAME app.x11_windows
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:x11_window_tests>)
  set_tests_properties(app.x11_windows PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb"
    TIMEOUT 60
    RESOURCE_LOCK xvfb)
endif()

# Small screens: one program with a main of its own, run on each screen: a 1366 × 768
# laptop, and 1920 × 1080 at 125 % and 150 % (1536 × 864 and 1280 × 720 device-independent
# pixels).
add_executable(small_screen_tests ${CMAKE_CURRENT_LIST_DIR}/small_screen_test.cpp)
target_link_libraries(small_screen_tests PRIVATE GTest::gtest main_window formulas
  document_viewer Qt6::Test korv::options)
target_include_directories(small_screen_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
add_dependencies(small_screen_tests runtime_resources)
set(_korv_screens "${PROJECT_SOURCE_DIR}/tests/support/screens")
gtest_discover_tests(small_screen_tests
  TEST_PREFIX "1366x768."
  EXTRA_ARGS "--screen=${_korv_screens}/laptop-1366x768.json"
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120)
gtest_discover_tests(small_screen_tests
  TEST_PREFIX "1920x1080@125%."
  EXTRA_ARGS "--screen=${_korv_screens}/desktop-1920x1080.json" "--scale=1.25"
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120)
gtest_discover_tests(small_screen_tests
  TEST_PREFIX "1920x1080@150%."
  EXTRA_ARGS "--screen=${_korv_screens}/desktop-1920x1080.json" "--scale=1.5"
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120)
