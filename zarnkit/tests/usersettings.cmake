# User settings of the application and of each project.
sitelune_add_test(zarnkit_usersettings
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_usersettings.cpp LIBS ZarnKit Serializable Qt5::Xml Qt5::Widgets)
# Which folder holds the user's projects.
sitelune_add_test(zarnkit_projectfolder
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_projectfolder.cpp LIBS ZarnKit Widgetry Qt5::Widgets)
# Read-only text dialogs with remembered geometry.
sitelune_add_test(zarnkit_textdialogs
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textdialogs.cpp LIBS ZarnKit Widgetry Qt5::Widgets)
