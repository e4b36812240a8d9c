# Page file written from the designer's items, element clipboard and identifier visitors.
sitelune_add_test(sitelune_pagefile_writer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagefilewriter.cpp LIBS ${SITELUNE_CORE})
# Undo snapshots of the editor, row scene items and the bloc partition record.
sitelune_add_test(sitelune_editor_state
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editorstate.cpp LIBS ${SITELUNE_CORE})
# The inspector's layout box section and its background extension.
sitelune_add_test(sitelune_layout_box
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_layoutbox.cpp LIBS ${SITELUNE_CORE})
