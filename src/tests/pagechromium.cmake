# Generated pages of the shared site project loaded over HTTP on 127.0.0.1 by headless
# Chromium: the preview root through the preview server, the published root through php -S.
# The preview server always tries ports 8080 to 8089 first: no other test may hold them.
sitelune_add_test(sitelune_pagechromium
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagechromium.cpp ${CMAKE_CURRENT_LIST_DIR}/SynchroTestDriver.h
    LIBS ${SITELUNE_CORE} Qt5::Network)
if(TARGET tst_sitelune_pagechromium)
  set_tests_properties(sitelune_pagechromium PROPERTIES RUN_SERIAL TRUE)
  # Beside the program, so that it reads the program's own data: web resources and messages.
  set_target_properties(tst_sitelune_pagechromium PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  add_dependencies(tst_sitelune_pagechromium sitelune_data sitelune_web_assets)
endif()
