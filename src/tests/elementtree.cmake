# Page element model: the element tree and its components, per-language data, script input
# tables, generation options and file references.
sitelune_add_test(sitelune_elementtree SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_elementtree.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_localizeddata
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_localizeddata.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_scriptinputs
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_scriptinputs.cpp LIBS ${SITELUNE_CORE})
