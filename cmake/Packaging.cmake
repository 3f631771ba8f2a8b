# A Debian package built by CPack (`cpack -G DEB` in the build folder). dpkg-shlibdeps
# derives the library dependencies from the executable; what the program loads at run time
# without linking it (fonts with Vietnamese glyphs) is named here.
set(KORV_PACKAGE_MAINTAINER "Cộng Thương Tích <cong-thuong-tich@users.noreply.github.com>"
  CACHE STRING "Maintainer field of the Debian package")

# Debian's copyright file carries the full licence text, each line indented by one space
# and empty lines written as " ." (machine-readable copyright format).
file(READ "${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in" _korv_copyright)
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" _korv_licence)
string(REGEX REPLACE "\n+$" "" _korv_licence "${_korv_licence}")
string(REPLACE "\n\n" "\n.\n" _korv_licence "${_korv_licence}")
string(REPLACE "\n\n" "\n.\n" _korv_licence "${_korv_licence}")
string(REPLACE "\n" "\n " _korv_licence " ${_korv_licence}")
file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/debian/copyright"
  CONTENT "${_korv_copyright}${_korv_licence}\n" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in" "${PROJECT_SOURCE_DIR}/LICENSE")
if(UNIX AND NOT APPLE)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/debian/copyright"
    DESTINATION share/doc/cong-thuong-tich)
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "cong-thuong-tich")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Cộng Thương Tích")
set(CPACK_PACKAGE_CONTACT "${KORV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Cộng lùi tỷ lệ phần trăm của nhiều thương tích thành tỷ lệ tổn thương cơ"
  "thể theo Thông tư 22/2019/TT-BYT, kèm các công thức đo vết thương, bảng %"
  "diện tích bỏng và 12 chương phụ lục của Thông tư.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core | fonts-dejavu-core")
# The conclusion asks for Times New Roman; Liberation Serif has its metrics, so pages break as
# on Windows. Without it the conclusion is set in DejaVu or Noto Serif.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
