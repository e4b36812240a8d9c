# Property inspector: the parallax, custom-CSS and animation sections on the designer's selection.
sitelune_add_test(sitelune_inspector_sections
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_inspectorsections.cpp LIBS ${SITELUNE_CORE})
