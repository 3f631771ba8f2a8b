# The icon's .ico writer, and the checks of the installed program and of the Debian
# package (shell scripts; they install into temporary folders and need xvfb-run).
korv_add_gtest(app_icon_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_icon_test.cpp
  LIBS app_icon_lib shell)

if(UNIX AND NOT APPLE)
  # Installed only on request (component install_probe), never by a plain install or the package.
  add_executable(install_probe ${CMAKE_CURRENT_LIST_DIR}/install_probe.cpp)
  target_link_libraries(install_probe PRIVATE shell korv::options)
  install(TARGETS install_probe RUNTIME DESTINATION bin COMPONENT install_probe EXCLUDE_FROM_ALL)

  add_test(NAME app.install
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME app.debian_package
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(app.install app.debian_package PROPERTIES
    TIMEOUT 300
    RESOURCE_LOCK xvfb)
endif()

if(UNIX AND NOT APPLE)
  # Every window driven through the accessibility bus only (AT-SPI, as a screen reader does).
  add_test(NAME app.atspi
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/atspi_test.sh $<TARGET_FILE:cong-thuong-tich>)
  set_tests_properties(app.atspi PROPERTIES
    TIMEOUT 90
    SKIP_RETURN_CODE 77
    RESOURCE_LOCK xvfb)
endif()
