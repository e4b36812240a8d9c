# Text helpers: strings, HTML/PHP/JavaScript escaping, the indented UTF-8 writer.
sitelune_add_test(zarncommon_strings SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_strings.cpp LIBS ZarnCommon)
sitelune_add_test(zarncommon_htmltext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_htmltext.cpp LIBS ZarnCommon)
sitelune_add_test(zarncommon_textstream SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textstream.cpp LIBS ZarnCommon)
