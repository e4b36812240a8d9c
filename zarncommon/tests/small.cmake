# Small helpers, application identity and folders, interface languages.
sitelune_add_test(zarncommon_smallhelpers
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_smallhelpers.cpp LIBS ZarnCommon)
sitelune_add_test(zarncommon_application
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_application.cpp LIBS ZarnCommon)
sitelune_add_test(zarncommon_localisation
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_localisation.cpp LIBS ZarnCommon)

# Test executables find their languages in <tests>/data/languages/.
if(TARGET tst_zarncommon_localisation)
  file(GLOB SMALL_FIXTURE_TS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fixtures/languages/*.ts)
  set(SMALL_FIXTURE_QM)
  foreach(ts IN LISTS SMALL_FIXTURE_TS)
    get_filename_component(base ${ts} NAME_WE)
    set(qm ${SITELUNE_TESTS_DIR}/data/languages/${base}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${SITELUNE_TESTS_DIR}/data/languages
        COMMAND Qt5::lrelease -silent ${ts} -qm ${qm}
        DEPENDS ${ts} VERBATIM)
    list(APPEND SMALL_FIXTURE_QM ${qm})
  endforeach()
  add_custom_target(zarncommon_localisation_fixtures DEPENDS ${SMALL_FIXTURE_QM})
  add_dependencies(tst_zarncommon_localisation zarncommon_localisation_fixtures)
endif()
