# Language, currency, country and world-region choosers, and the moveable icon selector.
sitelune_add_test(zarnkit_choosers
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_choosers.cpp LIBS ZarnKit Serializable Qt5::Widgets)
sitelune_add_test(zarnkit_iconselector
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_iconselector.cpp LIBS ZarnKit Serializable Qt5::Widgets)
