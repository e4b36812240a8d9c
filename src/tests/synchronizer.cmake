# Generation runs on the worker thread with preview delivery, and the website refresher.
sitelune_add_test(sitelune_synchronizer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_synchronizer.cpp LIBS ${SITELUNE_CORE} Qt5::Network TIMEOUT 900)
if(TARGET tst_sitelune_synchronizer)
  # A preview run starts the preview server, which always tries ports 8080 to 8089 first.
  set_tests_properties(sitelune_synchronizer PROPERTIES RUN_SERIAL TRUE)
  # Runs use the program's data folder beside the executable, as the program does.
  set(sl_synchronizer_dir ${SITELUNE_TESTS_DIR}/synchronizer)
  set_target_properties(tst_sitelune_synchronizer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${sl_synchronizer_dir})
  add_dependencies(tst_sitelune_synchronizer sitelune_data sitelune_web_assets)
  add_custom_command(TARGET tst_sitelune_synchronizer POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E create_symlink ${SITELUNE_DATA_DIR} ${sl_synchronizer_dir}/data
                     VERBATIM)
endif()
sitelune_add_test(sitelune_refresher
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_refresher.cpp LIBS ${SITELUNE_CORE})
