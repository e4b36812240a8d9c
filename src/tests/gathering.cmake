# Site-wide sheets, shop page and album units gathered by a generation run.
sitelune_add_test(sitelune_gathering
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gathering.cpp LIBS ${SITELUNE_CORE})
