# Page element model, first layer: screens and their publication, per-screen values, Bootstrap
# records, margins and borders with their CSS.
sitelune_add_test(sitelune_screens SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_screens.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_perscreen SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_perscreen.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_bootstrap SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bootstrap.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_marginborder
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_marginborder.cpp LIBS ${SITELUNE_CORE})
