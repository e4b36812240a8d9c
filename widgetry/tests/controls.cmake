# Buttons, small controls, loaders and the thread worker dialog.

# The waiting indicators are SVG widgets.

sitelune_add_test(widgetry_buttons SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_buttons.cpp LIBS Widgetry)
sitelune_add_test(widgetry_controls SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_controls.cpp LIBS Widgetry)
sitelune_add_test(widgetry_threadworker SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_threadworker.cpp
                  LIBS Widgetry)
