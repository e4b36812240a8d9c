# Frames, dialog bases, message boxes, window switcher, title manager and input validation.
sitelune_add_test(widgetry_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frames.cpp LIBS Widgetry)
sitelune_add_test(widgetry_dialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialogs.cpp LIBS Widgetry)
sitelune_add_test(widgetry_windowswitcher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_windowswitcher.cpp
                  LIBS Widgetry)

# The frame stack screenshot for a person to look at: on a virtual X server when there is one.
if(SITELUNE_BUILD_TESTS)
  find_program(XVFB_RUN_PROGRAM xvfb-run)
  if(XVFB_RUN_PROGRAM)
    add_test(NAME widgetry_frames_screenshot
             COMMAND ${XVFB_RUN_PROGRAM} -a $<TARGET_FILE:tst_widgetry_frames> screenshotFrameStack)
    set(screenshot_platform xcb)
  else()
    add_test(NAME widgetry_frames_screenshot
             COMMAND tst_widgetry_frames screenshotFrameStack)
    set(screenshot_platform offscreen)
  endif()
  set_tests_properties(widgetry_frames_screenshot PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=${screenshot_platform}")
endif()

# The window switcher once more on an X server: X11 drops a hidden window's state and moves
# clear a maximised one, which the offscreen platform does not show.
if(SITELUNE_BUILD_TESTS AND XVFB_RUN_PROGRAM)
  add_test(NAME widgetry_windowswitcher_x11
           COMMAND ${XVFB_RUN_PROGRAM} -a $<TARGET_FILE:tst_widgetry_windowswitcher>)
  set_tests_properties(widgetry_windowswitcher_x11 PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=xcb")
endif()
sitelune_add_test(widgetry_validation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_validation.cpp LIBS Widgetry)
