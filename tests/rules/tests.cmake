korv_add_gtest(rules_tests CORE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/body_surface_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_figure_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/burn_rates_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/multipliers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/item_texts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/measurements_test.cpp
  LIBS rules)
target_compile_definitions(rules_tests PRIVATE
  KORV_CHAPTER_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/chapters/source")
