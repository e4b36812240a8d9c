# Update checker, update dialog and installer, against a cpp-httplib HTTPS server on 127.0.0.1.
# The updater and support tests run from folders of their own: the installed version lives in
# the data folder beside the executable. The load-time test runs without a settings file.
if(SITELUNE_BUILD_TESTS)
  pkg_check_modules(UPDATER_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
sitelune_add_test(zarnkit_updater
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_updater.cpp
    LIBS ZarnKit Serializable Qt5::Widgets PkgConfig::UPDATER_TEST_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
sitelune_add_test(zarnkit_supportform
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_supportform.cpp
    LIBS ZarnKit Serializable Qt5::Widgets PkgConfig::UPDATER_TEST_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
sitelune_add_test(zarnkit_loadtime
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loadtime.cpp LIBS ZarnKit Serializable Qt5::Widgets)
foreach(test zarnkit_updater zarnkit_supportform)
  if(TARGET tst_${test})
    set_target_properties(tst_${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITELUNE_TESTS_DIR}/${test})
  endif()
endforeach()
