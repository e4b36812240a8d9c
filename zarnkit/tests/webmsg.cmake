# Web-message files, their store and lookup, and the search over messages.
sitelune_add_test(zarnkit_webmessages
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_webmessages.cpp LIBS ZarnKit Serializable)
if(TARGET tst_zarnkit_webmessages)
  # A folder of its own: the test fills the program's data folder beside its executable.
  set_target_properties(tst_zarnkit_webmessages PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${SITELUNE_TESTS_DIR}/webmessages)
endif()
