target_sources(main_window PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               field_guard.cpp ${CMAKE_CURRENT_LIST_DIR} / field_guard.h)
