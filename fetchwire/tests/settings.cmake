sitelune_add_test(fetchwire_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings.cpp
                  LIBS Fetchwire Serializable Qt5::Widgets Qt5::Xml)

# The downloader is tested against a cpp-httplib server that the test runs on 127.0.0.1.
if(SITELUNE_BUILD_TESTS)
  find_package(Threads REQUIRED)
  pkg_check_modules(DOWNLOADER_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
sitelune_add_test(fetchwire_filedownloader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filedownloader.cpp
                  LIBS Fetchwire PkgConfig::DOWNLOADER_TEST_HTTPLIB OpenSSL::SSL OpenSSL::Crypto
                       Threads::Threads)
