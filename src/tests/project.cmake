# Project folders and the application's settings.
sitelune_add_test(sitelune_projectfolders
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_projectfolders.cpp LIBS ${SITELUNE_CORE} Qt5::Xml)
sitelune_add_test(sitelune_appsettings
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_appsettings.cpp LIBS ${SITELUNE_CORE} Qt5::Xml)
# The record of "project.xml" and the statistics of a project folder.
sitelune_add_test(sitelune_projectrecord
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_projectrecord.cpp LIBS ${SITELUNE_CORE} Qt5::Xml)
