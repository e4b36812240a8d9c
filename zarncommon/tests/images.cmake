# Image helpers and EXIF orientation.
sitelune_add_test(zarncommon_images SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_images.cpp LIBS ZarnCommon)
