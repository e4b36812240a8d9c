# Directory watcher and synchroniser.
sitelune_add_test(zarncommon_mirror SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dirmirror.cpp LIBS ZarnCommon)
