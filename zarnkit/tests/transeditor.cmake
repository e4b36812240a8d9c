# The web-message translation editor: list, search, edit, key and export panels, and its dialog.
sitelune_add_test(zarnkit_transeditor
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_transeditor.cpp LIBS ZarnKit Serializable Widgetry Qt5::Widgets)
