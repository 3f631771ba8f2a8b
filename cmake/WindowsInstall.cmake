# The Windows program's folder: the executable with its icon, version and manifest, the DLLs
# it loads (found from the import tables, recursively: nothing here can run it to ask), the
# Qt plugins it needs and the fonts its windows are drawn in.
set(KORV_ICON "${PROJECT_SOURCE_DIR}/resources/runtime/icon.ico")
set(KORV_MANIFEST "${PROJECT_SOURCE_DIR}/packaging/windows/cong-thuong-tich.manifest")
set(_korv_rc "${CMAKE_BINARY_DIR}/packaging/cong-thuong-tich.rc")
configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/cong-thuong-tich.rc.in" "${_korv_rc}" @ONLY)
set_source_files_properties("${_korv_rc}" PROPERTIES
  OBJECT_DEPENDS "${KORV_ICON};${KORV_MANIFEST}")
target_sources(cong-thuong-tich PRIVATE "${_korv_rc}")
# windres reads the file as UTF-8 only when told.
set_property(SOURCE "${_korv_rc}" APPEND PROPERTY COMPILE_OPTIONS "-c65001")

# The plugins, by the folders Qt looks for beside the executable.
set(_korv_qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(KORV_QT_PLUGINS
  platforms/qwindows.dll
  styles/qwindowsvistastyle.dll
  imageformats/qico.dll
  imageformats/qjpeg.dll)
foreach(plugin IN LISTS KORV_QT_PLUGINS)
  get_filename_component(_dir "${plugin}" DIRECTORY)
  install(FILES "${_korv_qt_plugins}/${plugin}" DESTINATION "${_dir}")
endforeach()

# The fonts the windows fall back to where Segoe UI and Consolas are missing, with the
# Vietnamese letters; the program loads them from here at start.
set(KORV_SHIPPED_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf)
foreach(font IN LISTS KORV_SHIPPED_FONTS)
  install(FILES "${KORV_FONT_DIR}/${font}" DESTINATION fonts)
endforeach()

# The DLL list is made when installing, from what was linked.
set(_korv_needed "${PROJECT_SOURCE_DIR}/scripts/windows/needed-dlls.sh")
install(CODE "
  set(_dest \"\${CMAKE_INSTALL_PREFIX}\")
  set(_files \"\${_dest}/$<TARGET_FILE_NAME:cong-thuong-tich>\")
  foreach(p ${KORV_QT_PLUGINS})
    list(APPEND _files \"\${_dest}/\${p}\")
  endforeach()
  execute_process(COMMAND bash \"${_korv_needed}\" \"${QT6_INSTALL_PREFIX}\" \${_files}
    OUTPUT_VARIABLE _list COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE \"\\n\" \";\" _list \"\${_list}\")
  foreach(dll IN LISTS _list)
    if(dll STREQUAL \"\" OR dll MATCHES \"^system: \")
      continue()
    endif()
    file(INSTALL \"\${dll}\" DESTINATION \"\${_dest}\" FOLLOW_SYMLINK_CHAIN)
    get_filename_component(_name \"\${dll}\" NAME)
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${_dest}/\${_name}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(p ${KORV_QT_PLUGINS})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${_dest}/\${p}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
")
