# Preview HTTP server.
# The server always tries ports 8080 to 8089 first: no other test may hold them meanwhile.
sitelune_add_test(sitelune_previewserver
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_previewserver.cpp LIBS ${SITELUNE_CORE} Qt5::Network)
if(TARGET tst_sitelune_previewserver)
  set_tests_properties(sitelune_previewserver PROPERTIES RUN_SERIAL TRUE)
endif()
