# Install layout: <prefix>/bin/cong-thuong-tich and the runtime resources in
# <prefix>/share/cong-thuong-tich, the folder that files::package_dir() looks for beside
# bin. The two are written out rather than taken from GNUInstallDirs because the
# program finds its data through that fixed relation.
set(KORV_INSTALL_BINDIR "bin")
set(KORV_INSTALL_DATADIR "share/cong-thuong-tich")

if(WIN32)
  # A Windows program is one folder: the DLLs, Qt's plugins and the data beside the executable
  # (resource_dirs() looks beside it), so the same tree serves the installer and the zip.
  set(KORV_INSTALL_BINDIR ".")
  set(KORV_INSTALL_DATADIR ".")
  install(TARGETS cong-thuong-tich RUNTIME DESTINATION ${KORV_INSTALL_BINDIR})
else()
  install(TARGETS cong-thuong-tich RUNTIME DESTINATION ${KORV_INSTALL_BINDIR})
endif()

install(FILES ${KORV_RUNTIME_FILES} DESTINATION ${KORV_INSTALL_DATADIR})

if(UNIX AND NOT APPLE)
  # Symbols resolved at start-up, so the relocations can be read-only (full RELRO).
  target_link_options(cong-thuong-tich PRIVATE "LINKER:-z,relro" "LINKER:-z,now")

  install(FILES "${PROJECT_SOURCE_DIR}/packaging/linux/cong-thuong-tich.desktop"
    DESTINATION share/applications)
  # The case file type (.ctt and its format mark), so that a file manager opens it here.
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/linux/cong-thuong-tich.xml"
    DESTINATION share/mime/packages)
  install(FILES
    "${PROJECT_SOURCE_DIR}/packaging/linux/io.github.cong_thuong_tich.CongThuongTich.metainfo.xml"
    DESTINATION share/metainfo)

  # The icon theme's sizes, drawn by the icon generator.
  set(KORV_HICOLOR_SIZES 16 24 32 48 64 128 256)
  set(_korv_hicolor "${CMAKE_BINARY_DIR}/hicolor")
  set(_korv_icons)
  foreach(size IN LISTS KORV_HICOLOR_SIZES)
    list(APPEND _korv_icons "${_korv_hicolor}/${size}x${size}/apps/cong-thuong-tich.png")
  endforeach()
  add_custom_command(OUTPUT ${_korv_icons}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      $<TARGET_FILE:app_icon> --hicolor "${_korv_hicolor}"
    DEPENDS app_icon VERBATIM)
  add_custom_target(hicolor_icons ALL DEPENDS ${_korv_icons})
  install(DIRECTORY "${_korv_hicolor}/" DESTINATION share/icons/hicolor)

  # The manual page and the changelog, compressed as Debian wants them (no time stamp).
  set(_korv_man "${CMAKE_BINARY_DIR}/packaging/cong-thuong-tich.1.gz")
  set(_korv_changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/packaging")
  add_custom_command(OUTPUT "${_korv_man}"
    COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/packaging/linux/cong-thuong-tich.1" > "${_korv_man}"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/linux/cong-thuong-tich.1")
  add_custom_command(OUTPUT "${_korv_changelog}"
    COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/packaging/debian/changelog" > "${_korv_changelog}"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/debian/changelog")
  add_custom_target(packaging_docs ALL DEPENDS "${_korv_man}" "${_korv_changelog}")
  install(FILES "${_korv_man}" DESTINATION share/man/man1)
  install(FILES "${_korv_changelog}" DESTINATION share/doc/cong-thuong-tich)
endif()

if(WIN32)
  include(WindowsInstall)
endif()

# The annex items as JSON (generated from the chapter sources), for other programs.
install(FILES "${KORV_ANNEX_JSON}" DESTINATION ${KORV_INSTALL_DATADIR})
