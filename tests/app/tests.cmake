# Desktop conventions: the command line, dark palettes, small screens.
if(UNIX AND NOT APPLE)
  add_test(NAME app.command_line
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/command_line_test.sh
      $<TARGET_FILE:cong-thuong-tich> ${PROJECT_VERSION})
  set_tests_properties(app.command_line PROPERTIES TIMEOUT 60 LABELS linux-only)
endif()

# The packaging files agree with project(VERSION), and a version none of them carries is
# refused with every file named.
add_test(NAME app.version_agrees
  COMMAND ${CMAKE_COMMAND} -DKORV_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DKORV_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/Version.cmake)
add_test(NAME app.version_disagrees
  COMMAND ${CMAKE_COMMAND} -DKORV_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DKORV_VERSION=0.0.0-other -P ${PROJECT_SOURCE_DIR}/cmake/Version.cmake)
string(REPLACE "." "\\." _korv_v "${PROJECT_VERSION}")
set_tests_properties(app.version_disagrees PROPERTIES
  PASS_REGULAR_EXPRESSION
  "version is 0\\.0\\.0-other.*changelog: ${_korv_v}.*metainfo\\.xml: ${_korv_v}.*tich\\.1: ${_korv_v}")

# A release that forgot one file: a copy of the tree's files with the manual page behind;
# only that file is named.
set(_korv_behind "${CMAKE_CURRENT_BINARY_DIR}/version_one_behind")
foreach(f packaging/debian/changelog
          packaging/linux/io.github.cong_thuong_tich.CongThuongTich.metainfo.xml)
  configure_file("${PROJECT_SOURCE_DIR}/${f}" "${_korv_behind}/${f}" COPYONLY)
endforeach()
file(READ "${PROJECT_SOURCE_DIR}/packaging/linux/cong-thuong-tich.1" _korv_man)
string(REPLACE "\"cong-thuong-tich ${PROJECT_VERSION}\"" "\"cong-thuong-tich 0.9.9\""
  _korv_man "${_korv_man}")
file(WRITE "${_korv_behind}/packaging/linux/cong-thuong-tich.1" "${_korv_man}")
add_test(NAME app.version_one_file_behind
  COMMAND ${CMAKE_COMMAND} -DKORV_SOURCE_DIR=${_korv_behind}
    -DKORV_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/Version.cmake)
set_tests_properties(app.version_one_file_behind PROPERTIES
  PASS_REGULAR_EXPRESSION "but:[ \n]*packaging/linux/cong-thuong-tich\\.1: 0\\.9\\.9[ \n]*Call Stack")

korv_add_gtest(desktop_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/desktop_test.cpp
  LIBS main_window)
# Every window and standard dialog reads Vietnamese; the catalogue's sources name the
# English words to look for.
korv_add_gtest(vietnamese_texts_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vietnamese_texts_test.cpp
  LIBS main_window Qt6::Test Qt6::PrintSupport)
target_compile_definitions(vietnamese_texts_tests PRIVATE KORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
korv_add_gtest(command_line_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp
  LIBS app_support)

if(UNIX AND NOT APPLE)
  # On a real X server through xvfb-run: window properties that the offscreen platform has not.
  add_executable(x11_window_tests ${CMAKE_CURRENT_LIST_DIR}/x11_window_test.cpp)
  target_link_libraries(x11_window_tests PRIVATE korv_test_main main_window Qt6::Test
    korv::options)
  add_dependencies(x11_window_tests runtime_resources)
  add_test(NAME app.x11_windows
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:x11_window_tests>)
  set_tests_properties(app.x11_windows PROPERTIES
    LABELS linux-only
    ENVIRONMENT "QT_QPA_PLATFORM=xcb"
    TIMEOUT 60
    RESOURCE_LOCK xvfb)
endif()

# Small screens: one program with a main of its own, run on each screen: a 1366 × 768
# laptop, and 1920 × 1080 at 125 % and 150 % (1536 × 864 and 1280 × 720 device-independent
# pixels).
add_executable(small_screen_tests ${CMAKE_CURRENT_LIST_DIR}/small_screen_test.cpp)
target_link_libraries(small_screen_tests PRIVATE GTest::gtest main_window Qt6::Test korv::options)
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
# The offscreen platform's own 800 × 800 screen, narrower than the windows' designs: the
# lookup, which shrinks to its layout there.
gtest_discover_tests(small_screen_tests
  TEST_PREFIX "800x800."
  TEST_FILTER "SmallScreenTest.Lookup*"
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120)
# The icon's .ico writer, and the checks of the installed program and of the Debian
# package (shell scripts; they install into temporary folders and need xvfb-run).
korv_add_gtest(app_icon_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_icon_test.cpp
  LIBS app_icon_lib ui_kit)

if(UNIX AND NOT APPLE)
  # Installed only on request (component install_probe), never by a plain install or the package.
  add_executable(install_probe ${CMAKE_CURRENT_LIST_DIR}/install_probe.cpp)
  target_link_libraries(install_probe PRIVATE files korv::options)
  install(TARGETS install_probe RUNTIME DESTINATION bin COMPONENT install_probe EXCLUDE_FROM_ALL)

  add_test(NAME app.install
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME app.debian_package
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(app.install app.debian_package PROPERTIES
    LABELS linux-only
    TIMEOUT 300
    RESOURCE_LOCK xvfb)
endif()

if(UNIX AND NOT APPLE)
  # Every window driven through the accessibility bus only (AT-SPI, as a screen reader does).
  add_test(NAME app.atspi
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/atspi_test.sh $<TARGET_FILE:cong-thuong-tich>)
  set_tests_properties(app.atspi PROPERTIES
    LABELS linux-only
    TIMEOUT 90
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK xvfb)
  # "Chi Tiết" opened and closed while a screen reader walks the tree and reads the list
  # as it goes; the program crashed within the first few cycles when a scroll area's
  # children shrank under the reader.
  add_test(NAME app.atspi_close
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/atspi_test.sh $<TARGET_FILE:cong-thuong-tich>
      atspi_close_drive.py 80 30)
  set_tests_properties(app.atspi_close PROPERTIES
    LABELS linux-only
    TIMEOUT 90
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK xvfb)
endif()
# Hostile files (a damaged chapter archive, hostile PDFs and pictures) through the real
# windows, and a long-use run that opens and closes every window a few hundred times.
find_package(ZLIB REQUIRED)
korv_add_gtest(hostile_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/hostile_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hostile_picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hostile_zip.h
  LIBS main_window ZLIB::ZLIB)

# One ctest entry for the whole run, labelled so it can be picked out or left out:
#   ctest -L long-use      ctest -LE long-use
add_executable(long_use_tests ${CMAKE_CURRENT_LIST_DIR}/long_use_test.cpp)
target_link_libraries(long_use_tests PRIVATE korv_test_main main_window korv::options)
add_dependencies(long_use_tests runtime_resources)
add_test(NAME app.long_use COMMAND long_use_tests)
set_tests_properties(app.long_use PROPERTIES
  LABELS long-use
  TIMEOUT 300
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# A child process that can create no new thread still draws the burn chart and a page.
if(UNIX AND NOT APPLE)
  add_executable(starved_helper ${CMAKE_CURRENT_LIST_DIR}/starved_helper.cpp)
  target_link_libraries(starved_helper PRIVATE viewer formulas korv::options)
  korv_add_gtest(starved_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/starved_test.cpp
    LIBS Qt6::Widgets)
  target_compile_definitions(starved_tests PRIVATE STARVED_HELPER="$<TARGET_FILE:starved_helper>")
  add_dependencies(starved_tests starved_helper)
endif()
# Every window within a 600 MiB address space, in a child process that pretends to many cores.
if(UNIX AND NOT APPLE)
  add_executable(memory_limit_helper ${CMAKE_CURRENT_LIST_DIR}/memory_limit_helper.cpp)
  target_link_libraries(memory_limit_helper PRIVATE main_window korv::options)
  target_include_directories(memory_limit_helper PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_dependencies(memory_limit_helper runtime_resources)
  korv_add_gtest(memory_limit_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/memory_limit_test.cpp
    LIBS Qt6::Core)
  target_compile_definitions(memory_limit_tests PRIVATE
    MEMORY_LIMIT_HELPER="$<TARGET_FILE:memory_limit_helper>")
  add_dependencies(memory_limit_tests memory_limit_helper)
endif()
