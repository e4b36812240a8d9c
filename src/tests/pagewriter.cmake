# Component writing context, page units and page documents, over the shared site project.
sitelune_add_test(sitelune_pagewriter
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagewriter.cpp ${CMAKE_CURRENT_LIST_DIR}/SynchroTestDriver.h
    LIBS ${SITELUNE_CORE})
