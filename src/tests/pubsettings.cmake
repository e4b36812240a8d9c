# Publication settings and their legacy files, the cookie banner, the shop component.
sitelune_add_test(sitelune_publicationsettings SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_publicationsettings.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_cookiebanner SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cookiebanner.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_shop SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_shop.cpp LIBS ${SITELUNE_CORE})
