# Layout designer: the graphics items built from a page's element tree.
sitelune_add_test(sitelune_designer_items
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_designeritems.cpp LIBS ${SITELUNE_CORE})
