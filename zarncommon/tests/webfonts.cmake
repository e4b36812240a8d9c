# Web-font list.
sitelune_add_test(zarncommon_webfonts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_webfonts.cpp LIBS ZarnCommon)
