# Counted text field and its editing window.
sitelune_add_test(zarnkit_countedtext
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_countedtext.cpp LIBS ZarnKit Serializable Widgetry Qt5::Widgets)

# About and credits dialogs, drop-down panel. The about box loads the application icon from
# the program's resources; the test gets a 140 x 70 red one of its own, written as XPM text
# (read by content whatever the file name says).
set(about_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/about_icon)
string(REPEAT "r" 140 about_icon_row)
set(about_icon_xpm "/* XPM */\nstatic const char *icon[] = {\n\"140 70 1 1\",\n\"r c #FF0000\",\n")
foreach(row RANGE 1 70)
  string(APPEND about_icon_xpm "\"${about_icon_row}\",\n")
endforeach()
string(APPEND about_icon_xpm "};\n")
file(WRITE ${about_icon_dir}/icon.png "${about_icon_xpm}")
file(WRITE ${about_icon_dir}/about_icon.qrc
     "<RCC><qresource prefix=\"/app-icons\"><file>icon.png</file></qresource></RCC>\n")
qt5_add_resources(about_icon_rcc ${about_icon_dir}/about_icon.qrc)
sitelune_add_test(zarnkit_about
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_about.cpp ${about_icon_rcc}
    LIBS ZarnKit Serializable Widgetry Qt5::Widgets)
