# A child process that can create no new thread still draws the burn chart and a page.
if(UNIX AND NOT APPLE)
  add_executable(starved_helper ${CMAKE_CURRENT_LIST_DIR}/starved_helper.cpp)
  target_link_libraries(starved_helper PRIVATE document_viewer formulas shell korv::options)
  korv_add_gtest(starved_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/starved_test.cpp
    LIBS Qt6::Widgets)
  target_compile_definitions(starved_tests PRIVATE STARVED_HELPER="$<TARGET_FILE:starved_helper>")
  add_dependencies(starved_tests starved_helper)
endif()
