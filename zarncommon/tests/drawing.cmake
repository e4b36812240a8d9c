# Colour, painting and widget helpers.
sitelune_add_test(zarncommon_drawing SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_drawing.cpp LIBS ZarnCommon)
