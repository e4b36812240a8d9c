# Indented writer of generated files and the HTML and CSS helpers.
sitelune_add_test(sitelune_htmlhelpers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_htmlformatting.cpp LIBS ${SITELUNE_CORE})
