# Web resources of generated sites: the files the pages link, our scripts and PHP helpers, and
# the PHP templates (php -l, php -S on 127.0.0.1, an SMTP sink).
sitelune_add_test(sitelune_webresources SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_webresources.cpp
                  LIBS ${SITELUNE_CORE} Qt5::Network)
if(TARGET tst_sitelune_webresources)
  target_compile_definitions(tst_sitelune_webresources PRIVATE
                             SL_WEB_RESOURCES_DIR="${SITELUNE_DATA_DIR}/web_resources")
  add_dependencies(tst_sitelune_webresources sitelune_data sitelune_web_assets)
endif()
