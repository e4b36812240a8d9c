# Secured HTTP client: the test runs a cpp-httplib server on 127.0.0.1 in its own process that
# speaks the enciphered protocol with an RSA key pair of its own (OpenSSL).
if(SITELUNE_BUILD_TESTS)
  pkg_check_modules(SECURED_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
sitelune_add_test(fetchwire_securedhttp SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_securedhttp.cpp
                  LIBS Fetchwire PkgConfig::SECURED_TEST_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
