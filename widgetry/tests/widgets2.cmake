# Line edits, tile board, switches, popups and flow layout.
sitelune_add_test(widgetry_lineedit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lineedit.cpp LIBS Widgetry)
sitelune_add_test(widgetry_dashboard SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dashboard.cpp LIBS Widgetry)
sitelune_add_test(widgetry_switches SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_switches.cpp LIBS Widgetry)
sitelune_add_test(widgetry_popups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_popups.cpp LIBS Widgetry)
sitelune_add_test(widgetry_flowlayout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_flowlayout.cpp
                  LIBS Widgetry)
