# Pages of a project and their snapshots.
sitelune_add_test(sitelune_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pages.cpp ${CMAKE_CURRENT_LIST_DIR}/RefsProbe.h LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_snapshots SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_snapshots.cpp ${CMAKE_CURRENT_LIST_DIR}/RefsProbe.h LIBS ${SITELUNE_CORE})
