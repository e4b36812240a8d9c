# Wizard, sliding stacked widget, auto-suggest line edit and date edit.
sitelune_add_test(widgetry_wizard SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wizard.cpp LIBS Widgetry)
sitelune_add_test(widgetry_slidingstacked SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_slidingstacked.cpp
                  LIBS Widgetry)
sitelune_add_test(widgetry_autosuggest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_autosuggest.cpp
                  LIBS Widgetry)
sitelune_add_test(widgetry_dateedit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dateedit.cpp LIBS Widgetry)
