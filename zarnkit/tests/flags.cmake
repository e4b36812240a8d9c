# Flag pictures of the choosers and the photo-camera placeholder.
sitelune_add_test(zarnkit_flags
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_flags.cpp LIBS ZarnKit Qt5::Widgets)
