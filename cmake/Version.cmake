# The program's version lives in project(VERSION) alone. Code reads it from the generated
# header <korv/version.h> (target korv::version); the packaging files that must carry it
# as text are checked against it, so a release cannot ship with two versions.
#
# Script mode, for the test of the check itself:
#   cmake -DKORV_SOURCE_DIR=<tree> -DKORV_VERSION=<x.y.z> -P cmake/Version.cmake

# Each file that states the version, and the pattern whose first match holds it.
set(_KORV_VERSION_FILES
  "packaging/debian/changelog|^cong-thuong-tich \\(([^)]+)\\)"
  "packaging/linux/io.github.cong_thuong_tich.CongThuongTich.metainfo.xml|<release version=\"([^\"]+)\""
  "packaging/linux/cong-thuong-tich.1|\\.TH [^\n]* \"cong-thuong-tich ([^\"]+)\"")

# Fails the configure when a packaging file names another version than `version`.
function(korv_check_versions source_dir version)
  set(_wrong)
  foreach(entry IN LISTS _KORV_VERSION_FILES)
    string(FIND "${entry}" "|" _bar)
    string(SUBSTRING "${entry}" 0 ${_bar} _file)
    math(EXPR _bar "${_bar} + 1")
    string(SUBSTRING "${entry}" ${_bar} -1 _pattern)
    if(NOT EXISTS "${source_dir}/${_file}")
      list(APPEND _wrong "${_file}: missing")
      continue()
    endif()
    file(READ "${source_dir}/${_file}" _text)
    if(NOT _text MATCHES "${_pattern}")
      list(APPEND _wrong "${_file}: no version found")
    elseif(NOT CMAKE_MATCH_1 STREQUAL version)
      list(APPEND _wrong "${_file}: ${CMAKE_MATCH_1}")
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
      set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY
        CMAKE_CONFIGURE_DEPENDS "${source_dir}/${_file}")
    endif()
  endforeach()
  if(_wrong)
    list(JOIN _wrong "\n  " _wrong)
    message(FATAL_ERROR "The project's version is ${version}, but:\n  ${_wrong}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  korv_check_versions("${KORV_SOURCE_DIR}" "${KORV_VERSION}")
  return()
endif()

korv_check_versions("${PROJECT_SOURCE_DIR}" "${PROJECT_VERSION}")

set(_korv_generated "${PROJECT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/version.h.in" "${_korv_generated}/korv/version.h" @ONLY)
add_library(korv_version INTERFACE)
add_library(korv::version ALIAS korv_version)
target_include_directories(korv_version INTERFACE "${_korv_generated}")
