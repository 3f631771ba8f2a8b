# MuPDF ships as static libraries; its pkg-config file does not list the third-party
# libraries it needs, so they are named here. Debian's build has JavaScript (mujs) and
# HTML (gumbo); the Windows prefix (scripts/windows/build-toolchain.sh) is PDF only.
find_path(MuPDF_INCLUDE_DIR mupdf/fitz.h)
find_library(MuPDF_LIBRARY NAMES mupdf)
find_library(MuPDF_THIRD_LIBRARY NAMES mupdf-third)

if(WIN32)
  set(_mupdf_deps harfbuzz freetype jbig2dec openjp2 jpeg z)
else()
  set(_mupdf_deps mujs gumbo openjp2 jbig2dec jpeg harfbuzz freetype z m)
endif()
set(_mupdf_dep_libs)
foreach(dep IN LISTS _mupdf_deps)
  find_library(MuPDF_DEP_${dep} NAMES ${dep})
  if(MuPDF_DEP_${dep})
    list(APPEND _mupdf_dep_libs ${MuPDF_DEP_${dep}})
  elseif(CMAKE_CROSSCOMPILING)
    # A bare name would be looked up among the host's libraries by nobody: say which is missing.
    message(FATAL_ERROR "MuPDF needs lib${dep}, not found under ${CMAKE_FIND_ROOT_PATH}")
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
