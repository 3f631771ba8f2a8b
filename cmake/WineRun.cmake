# A cross build's programs (tests, generators under test) run through cmake/wine-run.sh.in,
# which finds the toolchain's DLLs without copying them beside every executable.
function(_korv_wine_dir out path)
  string(REPLACE "/" "\\" _p "${path}")
  set(${out} "Z:${_p}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE _korv_stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE _korv_pthread OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH "${_korv_stdcxx}" _korv_stdcxx)
file(REAL_PATH "${_korv_pthread}" _korv_pthread)
get_filename_component(_korv_stdcxx_dir "${_korv_stdcxx}" DIRECTORY)
get_filename_component(_korv_pthread_dir "${_korv_pthread}" DIRECTORY)
set(_korv_path)
foreach(dir "${KORV_WIN_PREFIX}/bin" "${_korv_stdcxx_dir}" "${_korv_pthread_dir}")
  _korv_wine_dir(_d "${dir}")
  list(APPEND _korv_path "${_d}")
endforeach()
list(JOIN _korv_path ";" KORV_WINE_PATH)
_korv_wine_dir(KORV_WINE_FONT_DIR "${KORV_FONT_DIR}")
set(KORV_WINE_PREFIX_DIR "${CMAKE_BINARY_DIR}/wine")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${CMAKE_BINARY_DIR}/wine-run.sh"
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run.sh")
