# Install layout: <prefix>/bin/cong-thuong-tich and the runtime resources in
# <prefix>/share/cong-thuong-tich, the folder that shell::package_dir() looks for beside
# bin. The two are written out rather than taken from GNUInstallDirs because the
# program finds its data through that fixed relation.
set(KORV_INSTALL_BINDIR "bin")
set(KORV_INSTALL_DATADIR "share/cong-thuong-tich")

if(WIN32)
  # The DLLs that are neither Qt's (windeployqt below) nor the system's, taken from vcpkg.
  install(TARGETS cong-thuong-tich
    RUNTIME_DEPENDENCY_SET korv_runtime_dlls
    RUNTIME DESTINATION ${KORV_INSTALL_BINDIR})
  install(RUNTIME_DEPENDENCY_SET korv_runtime_dlls
    DIRECTORIES "${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin"
    PRE_EXCLUDE_REGEXES "api-ms-.*" "ext-ms-.*"
    POST_EXCLUDE_REGEXES ".*[Ss]ystem32/.*"
    DESTINATION ${KORV_INSTALL_BINDIR})
else()
  install(TARGETS cong-thuong-tich RUNTIME DESTINATION ${KORV_INSTALL_BINDIR})
endif()

install(FILES ${KORV_RUNTIME_FILES} DESTINATION ${KORV_INSTALL_DATADIR})

if(UNIX AND NOT APPLE)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/linux/cong-thuong-tich.desktop"
    DESTINATION share/applications)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/runtime/logo.png"
    DESTINATION share/icons/hicolor/256x256/apps
    RENAME cong-thuong-tich.png)
endif()

if(WIN32)
  # The executable carries the icon too, for Explorer and the taskbar before it runs.
  set(_korv_rc "${CMAKE_CURRENT_BINARY_DIR}/cong-thuong-tich.rc")
  file(CONFIGURE OUTPUT "${_korv_rc}"
    CONTENT "IDI_ICON1 ICON \"${PROJECT_SOURCE_DIR}/resources/runtime/icon.ico\"\n")
  target_sources(cong-thuong-tich PRIVATE "${_korv_rc}")

  # Qt's DLLs and plugins (platforms/qwindows.dll, imageformats/qico.dll) beside the
  # program: in the build folder after every link, and in the installed bin folder.
  if(TARGET Qt6::windeployqt)
    set(_korv_windeployqt "$<TARGET_FILE:Qt6::windeployqt>")
  else()
    find_program(KORV_WINDEPLOYQT windeployqt REQUIRED
      HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/tools/Qt6/bin")
    set(_korv_windeployqt "${KORV_WINDEPLOYQT}")
  endif()
  set(_korv_deploy_flags --no-translations --no-system-d3d-compiler --no-opengl-sw)
  add_custom_command(TARGET cong-thuong-tich POST_BUILD
    COMMAND "${_korv_windeployqt}" ${_korv_deploy_flags} "$<TARGET_FILE:cong-thuong-tich>"
    VERBATIM)
  install(CODE "execute_process(COMMAND \"${_korv_windeployqt}\" ${_korv_deploy_flags}
    \"\${CMAKE_INSTALL_PREFIX}/${KORV_INSTALL_BINDIR}/$<TARGET_FILE_NAME:cong-thuong-tich>\"
    COMMAND_ERROR_IS_FATAL ANY)")

  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${KORV_INSTALL_BINDIR})
  include(InstallRequiredSystemLibraries)
endif()

# The annex items as JSON (generated from the chapter sources), for other programs.
install(FILES "${KORV_ANNEX_JSON}" DESTINATION ${KORV_INSTALL_DATADIR})
