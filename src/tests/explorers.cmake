# Entity explorers and usage finder; site languages and their dialogs; full-text keywords.
sitelune_add_test(sitelune_explorers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_explorers.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_sitelanguages
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sitelanguages.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_keywords SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_keywords.cpp LIBS ${SITELUNE_CORE})
# The language test fills the web-message folder beside its executable: give it a folder of its own.
if(TARGET tst_sitelune_sitelanguages)
  set_target_properties(tst_sitelune_sitelanguages PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${SITELUNE_TESTS_DIR}/sitelanguages)
endif()
