# Dialog base with saved geometry, the geometry file, and the browser launcher.
sitelune_add_test(zarnkit_dialog
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialog.cpp LIBS ZarnKit Serializable Qt5::Widgets)
sitelune_add_test(zarnkit_dialoggeometry
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialoggeometry.cpp LIBS ZarnKit Serializable Qt5::Xml Qt5::Widgets)
sitelune_add_test(zarnkit_browser
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_browser.cpp LIBS ZarnKit Qt5::Widgets)
