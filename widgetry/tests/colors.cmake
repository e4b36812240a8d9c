# Colour picker: custom colours file, palette, opacity control, button and chooser.
sitelune_add_test(widgetry_colors SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_colors.cpp LIBS Widgetry)

# Picking a colour on the screen needs a display server that can capture it: a virtual X
# server when there is one; otherwise the test fails and says why.
if(SITELUNE_BUILD_TESTS)
  find_program(XVFB_RUN_PROGRAM xvfb-run)
  set(colors_screen_functions pipettePicksWindowColor escapeWhileGrabbingPicksNothing)
  set(colors_home ${CMAKE_BINARY_DIR}/testhome/widgetry_colors_screen)
  file(MAKE_DIRECTORY ${colors_home})
  if(XVFB_RUN_PROGRAM)
    add_test(NAME widgetry_colors_screen
             COMMAND ${XVFB_RUN_PROGRAM} -a $<TARGET_FILE:tst_widgetry_colors> ${colors_screen_functions})
    set(colors_screen_platform xcb)
  else()
    add_test(NAME widgetry_colors_screen
             COMMAND tst_widgetry_colors ${colors_screen_functions})
    set(colors_screen_platform offscreen)
  endif()
  set_tests_properties(widgetry_colors_screen PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=${colors_screen_platform};SL_COLORS_SCREEN_REQUIRED=1;HOME=${colors_home};XDG_CONFIG_HOME=${colors_home}/.config;XDG_DATA_HOME=${colors_home}/.local/share;XDG_CACHE_HOME=${colors_home}/.cache")
endif()
