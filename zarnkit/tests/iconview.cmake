# Moveable icon view, its thumbnail loader and the view button box. The thumbnail test serves
# images from a cpp-httplib server on 127.0.0.1 inside the test process.
if(SITELUNE_BUILD_TESTS)
  pkg_check_modules(ICONVIEW_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
sitelune_add_test(zarnkit_iconview
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_iconview.cpp LIBS ZarnKit Serializable Qt5::Widgets)
sitelune_add_test(zarnkit_thumbnails
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_thumbnails.cpp
    LIBS ZarnKit Serializable Qt5::Widgets PkgConfig::ICONVIEW_TEST_HTTPLIB OpenSSL::SSL
         OpenSSL::Crypto)
sitelune_add_test(zarnkit_viewbuttonbox
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_viewbuttonbox.cpp LIBS ZarnKit Serializable Qt5::Widgets)
