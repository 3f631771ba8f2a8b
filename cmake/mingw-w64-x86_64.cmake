# Cross toolchain: Debian's mingw-w64 (posix threads) targeting 64-bit Windows.
# The prefix of the prebuilt Windows libraries comes from KORV_WIN_PREFIX
# (CMake variable or environment), as printed by scripts/windows/build-toolchain.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER  ${_triple}-windres)
set(CMAKE_AR           ${_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       ${_triple}-ranlib CACHE FILEPATH "")

if(NOT KORV_WIN_PREFIX AND DEFINED ENV{KORV_WIN_PREFIX})
  set(KORV_WIN_PREFIX "$ENV{KORV_WIN_PREFIX}")
endif()
# try_compile projects do not see the caller's cache; pass the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORV_WIN_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
if(KORV_WIN_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${KORV_WIN_PREFIX}")
  # pkg-config must see only the Windows .pc files, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} "${KORV_WIN_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  unset(ENV{PKG_CONFIG_SYSROOT_DIR})
endif()
# Programs come from the host; everything linked comes from the target roots.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KORV_WINE wine)
if(KORV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KORV_WINE}")
endif()
