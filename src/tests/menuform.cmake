# Menu and contact-form components: their data, items and the older "inputs" settings.
sitelune_add_test(sitelune_menuform SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_menuform.cpp LIBS ${SITELUNE_CORE})
