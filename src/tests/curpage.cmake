# The page being edited: opening, closing, recovery of unreadable pages, page properties.
sitelune_add_test(sitelune_curpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_currentpage.cpp LIBS ${SITELUNE_CORE})
if(SITELUNE_BUILD_TESTS)
  # The recovery copies the page template delivered with the program; the test binaries find
  # their data folder beside them.
  add_custom_command(TARGET tst_sitelune_curpage POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/templates
              ${SITELUNE_TESTS_DIR}/data/templates
      VERBATIM)
endif()
