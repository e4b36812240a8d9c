# Main-window menus and toolbar; settings dialog framework and the application settings dialog.
sitelune_add_test(zarnkit_menus
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_menus.cpp LIBS ZarnKit Serializable Qt5::Widgets)
sitelune_add_test(zarnkit_settingsdialog
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settingsdialog.cpp LIBS ZarnKit Serializable Qt5::Widgets)
