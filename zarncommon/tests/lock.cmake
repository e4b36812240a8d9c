# Project folder lock, tried from a second process.
sitelune_add_test(zarncommon_lock SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_projectlock.cpp LIBS ZarnCommon Qt5::Network)
if(TARGET tst_zarncommon_lock)
  add_executable(projectlock_helper ${CMAKE_CURRENT_LIST_DIR}/projectlock_helper.cpp)
  target_link_libraries(projectlock_helper PRIVATE ZarnCommon)
  set_target_properties(projectlock_helper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITELUNE_TESTS_DIR})
  add_dependencies(tst_zarncommon_lock projectlock_helper)
  target_compile_definitions(tst_zarncommon_lock PRIVATE
                             PROJECTLOCK_HELPER="$<TARGET_FILE:projectlock_helper>")
endif()
