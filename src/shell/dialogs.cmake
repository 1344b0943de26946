# The Qt renderer of the dialog models as a library of its own: the shell links it, and so do the
# dialog tests, whichever of the two includes this file first.
if(NOT TARGET solvenna_dialog_renderer)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(solvenna_dialog_renderer STATIC ${CMAKE_CURRENT_LIST_DIR}/dialog_renderer.cpp)
  target_link_libraries(solvenna_dialog_renderer PUBLIC solvenna_framework Qt6::Widgets)
endif()
