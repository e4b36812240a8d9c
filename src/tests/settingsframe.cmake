# The publication settings frame and its widgets, offscreen.
sitelune_add_test(sitelune_publicationframe SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_publicationframe.cpp
                  LIBS ${SITELUNE_CORE})
