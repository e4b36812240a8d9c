# The program's web-message editor and its frame.
sitelune_add_test(sitelune_localizertool
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_localizertool.cpp LIBS ${SITELUNE_CORE})
