# User settings of the application and of each project.
sitelune_add_test(zarnkit_usersettings
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_usersettings.cpp LIBS ZarnKit Serializable Qt5::Xml Qt5::Widgets)
