# The grid's HTML and CSS and the published widths of blocs.
sitelune_add_test(sitelune_gridoutput
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gridoutput.cpp ${CMAKE_CURRENT_LIST_DIR}/GridTestPage.h
    LIBS ${SITELUNE_CORE})
# The same grid laid out by headless Chromium with Bootstrap 3's CSS from the build's data.
sitelune_add_test(sitelune_gridchromium
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gridchromium.cpp ${CMAKE_CURRENT_LIST_DIR}/GridTestPage.h
    LIBS ${SITELUNE_CORE})
if(SITELUNE_BUILD_TESTS)
  target_compile_definitions(tst_sitelune_gridchromium PRIVATE SL_PROGRAM_DATA_DIR="${SITELUNE_DATA_DIR}/")
  add_dependencies(tst_sitelune_gridchromium sitelune_data)
endif()
