# vcpkg (the Windows build) ships MuPDF as a CMake package that also brings the
# third-party libraries it needs; prefer it when it is there.
find_package(unofficial-libmupdf CONFIG QUIET)
if(TARGET unofficial::libmupdf::libmupdf)
  if(NOT TARGET MuPDF::MuPDF)
    add_library(MuPDF::MuPDF INTERFACE IMPORTED)
    set_target_properties(MuPDF::MuPDF PROPERTIES
      INTERFACE_LINK_LIBRARIES unofficial::libmupdf::libmupdf)
  endif()
  set(MuPDF_FOUND TRUE)
  return()
endif()

# MuPDF ships as static libraries on Debian; its pkg-config file does not list the
# third-party libraries it needs, so they are named here.
find_path(MuPDF_INCLUDE_DIR mupdf/fitz.h)
find_library(MuPDF_LIBRARY NAMES mupdf)
find_library(MuPDF_THIRD_LIBRARY NAMES mupdf-third)

set(_mupdf_deps mujs gumbo openjp2 jbig2dec jpeg harfbuzz freetype z m)
set(_mupdf_dep_libs)
foreach(dep IN LISTS _mupdf_deps)
  find_library(MuPDF_DEP_${dep} NAMES ${dep})
  if(MuPDF_DEP_${dep})
    list(APPEND _mupdf_dep_libs ${MuPDF_DEP_${dep}})
  else()
    list(APPEND _mupdf_dep_libs ${dep})
  endif()
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MuPDF REQUIRED_VARS MuPDF_LIBRARY MuPDF_THIRD_LIBRARY MuPDF_INCLUDE_DIR)

if(MuPDF_FOUND AND NOT TARGET MuPDF::MuPDF)
  add_library(MuPDF::MuPDF INTERFACE IMPORTED)
  set_target_properties(MuPDF::MuPDF PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MuPDF_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${MuPDF_LIBRARY};${MuPDF_THIRD_LIBRARY};${_mupdf_dep_libs}")
endif()
