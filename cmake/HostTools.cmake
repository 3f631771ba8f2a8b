# The programs the build runs to make what it embeds (annex data, chapter archive). A native
# build runs its own; a cross build cannot run what it builds, so it runs those of a native
# build of the same tree, named by KORV_HOST_TOOLS_DIR (its bin folder). Either way the
# embedded bytes come from the same host programs.
#   korv_build_tool(<name>) sets KORV_TOOL_<name> (for COMMAND) and KORV_TOOL_<name>_DEPENDS.
if(CMAKE_CROSSCOMPILING)
  set(KORV_HOST_TOOLS_DIR "" CACHE PATH
    "bin folder of a native build of this tree, whose generators a cross build runs")
  if(NOT IS_DIRECTORY "${KORV_HOST_TOOLS_DIR}")
    message(FATAL_ERROR "A cross build needs KORV_HOST_TOOLS_DIR: the bin folder of a native "
      "build with the targets annex_data and pack_chapters built")
  endif()
endif()

function(korv_build_tool name)
  if(CMAKE_CROSSCOMPILING)
    set(_exe "${KORV_HOST_TOOLS_DIR}/${name}")
    if(NOT EXISTS "${_exe}")
      message(FATAL_ERROR "${_exe} is missing: build the target ${name} in the native build")
    endif()
    set(KORV_TOOL_${name} "${_exe}" PARENT_SCOPE)
    set(KORV_TOOL_${name}_DEPENDS "${_exe}" PARENT_SCOPE)
  else()
    set(KORV_TOOL_${name} ${name} PARENT_SCOPE)
    set(KORV_TOOL_${name}_DEPENDS ${name} PARENT_SCOPE)
  endif()
endfunction()
