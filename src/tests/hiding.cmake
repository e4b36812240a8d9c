# Per-screen hiding: the inspector's screen buttons, the hidden-elements panel and the painted
# screen controls.
sitelune_add_test(sitelune_perscreenhiding
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_perscreenhiding.cpp LIBS ${SITELUNE_CORE})
