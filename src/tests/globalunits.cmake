# Site-wide units of generated sites: the common PHP file (php -l, php -S on 127.0.0.1, an SMTP
# sink), the JavaScript variables of each language (node) and the search index.
sitelune_add_test(sitelune_globalphp SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_globalphp.cpp
                  LIBS ${SITELUNE_CORE} Hostkit Qt5::Network)
sitelune_add_test(sitelune_jsvariables SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_jsvariables.cpp
                  LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_searchindex SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_searchindex.cpp
                  LIBS ${SITELUNE_CORE})
if(TARGET tst_sitelune_globalphp)
  target_compile_definitions(tst_sitelune_globalphp PRIVATE
                             SL_WEB_RESOURCES_DIR="${SITELUNE_DATA_DIR}/web_resources")
  add_dependencies(tst_sitelune_globalphp sitelune_data sitelune_web_assets)
endif()
# The test fills the web-message folder beside its executable: give it a folder of its own.
if(TARGET tst_sitelune_jsvariables)
  set_target_properties(tst_sitelune_jsvariables PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${SITELUNE_TESTS_DIR}/jsvariables)
endif()
