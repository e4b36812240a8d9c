# The editor's save of the open page: written from the scene's items, whole or not at all.
sitelune_add_test(sitelune_scenesave SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_scenesave.cpp LIBS ${SITELUNE_CORE})
