# Input validators, the form framework, form rows and the control binder.
sitelune_add_test(widgetry_validators SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_validators.cpp
                  LIBS Widgetry)
sitelune_add_test(widgetry_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_form.cpp LIBS Widgetry)
sitelune_add_test(widgetry_formrow SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_formrow.cpp LIBS Widgetry)
sitelune_add_test(widgetry_controlbinder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_controlbinder.cpp
                  LIBS Widgetry)
