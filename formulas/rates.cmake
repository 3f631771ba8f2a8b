# Cards that turn a measurement into a cited rate, and the tickable burn chart.
target_sources(formulas PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/burn_tick_chart.cpp ${CMAKE_CURRENT_LIST_DIR}/burn_tick_chart.h
  ${CMAKE_CURRENT_LIST_DIR}/rate_cards.cpp ${CMAKE_CURRENT_LIST_DIR}/rate_cards.h
  ${CMAKE_CURRENT_LIST_DIR}/measured_rates_window.cpp ${CMAKE_CURRENT_LIST_DIR}/measured_rates_window.h)
target_link_libraries(formulas PUBLIC rules annex)
