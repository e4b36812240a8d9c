# HTTP client, transfer frame and user-agent generator. The HTTP tests run a cpp-httplib
# server on 127.0.0.1 inside the test process.
if(SITELUNE_BUILD_TESTS)
  pkg_check_modules(HTTP_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
sitelune_add_test(fetchwire_http SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_http.cpp
                  LIBS Fetchwire PkgConfig::HTTP_TEST_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
sitelune_add_test(fetchwire_https SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_https.cpp
                  LIBS Fetchwire PkgConfig::HTTP_TEST_HTTPLIB PkgConfig::CURL OpenSSL::SSL
                       OpenSSL::Crypto)
sitelune_add_test(fetchwire_http_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_httpframe.cpp
                  LIBS Fetchwire)
sitelune_add_test(fetchwire_http_useragent SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_httpuseragent.cpp
                  LIBS Fetchwire)
