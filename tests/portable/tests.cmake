# What must hold the same on Linux and Windows: the embedded data, and the generators on
# paths with Vietnamese letters. A cross build compares against the native build whose
# generators it ran (KORV_HOST_TOOLS_DIR/..); a native build against itself.
if(CMAKE_CROSSCOMPILING)
  get_filename_component(_korv_reference "${KORV_HOST_TOOLS_DIR}/.." ABSOLUTE)
else()
  set(_korv_reference "${CMAKE_BINARY_DIR}")
endif()
korv_add_gtest(embedded_data_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/embedded_data_test.cpp
  LIBS annex pdf)
target_compile_definitions(embedded_data_tests PRIVATE
  KORV_REFERENCE_BUILD="${_korv_reference}")

foreach(tool pack_chapters annex_data)
  add_test(NAME portable.${tool}_same_bytes
    COMMAND ${CMAKE_COMMAND} -DTOOL=${tool} "-DEXE=$<TARGET_FILE:${tool}>"
      "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DSOURCE=${PROJECT_SOURCE_DIR}
      -DREFERENCE=${_korv_reference} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/same_bytes_${tool}
      -P ${CMAKE_CURRENT_LIST_DIR}/same_bytes.cmake)
  set_tests_properties(portable.${tool}_same_bytes PROPERTIES TIMEOUT 120)
endforeach()
