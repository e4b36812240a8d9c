sitelune_add_test(zarncommon_currency SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_currency.cpp LIBS ZarnCommon)
