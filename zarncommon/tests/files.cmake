# File and folder helpers.
sitelune_add_test(zarncommon_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fileutils.cpp LIBS ZarnCommon)
