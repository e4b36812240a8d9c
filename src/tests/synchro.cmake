# Site generation, first layer: the generation log, the generated-site units and the run
# context, then a whole pass over the shared site project.
sitelune_add_test(sitelune_synchrolog
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_synchrolog.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_synchrounits
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_synchrounits.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_synchroend2end
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_synchroend2end.cpp LIBS ${SITELUNE_CORE})
