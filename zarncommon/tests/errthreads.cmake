sitelune_add_test(zarncommon_errorable SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_errorable.cpp LIBS ZarnCommon)
sitelune_add_test(zarncommon_threads SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_threads.cpp LIBS ZarnCommon)
