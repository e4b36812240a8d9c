sitelune_add_test(zarncommon_net SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_netutils.cpp LIBS ZarnCommon)
