# User settings of the application and of each project.
sitelune_add_test(zarnkit_usersettings
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_usersettings.cpp LIBS ZarnKit Serializable Qt5::Xml Qt5::Widgets)
# Which folder holds the user's projects.
sitelune_add_test(zarnkit_projectfolder
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_projectfolder.cpp LIBS ZarnKit Widgetry Qt5::Widgets)
# Read-only text dialogs with remembered geometry.
sitelune_add_test(zarnkit_textdialogs
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textdialogs.cpp LIBS ZarnKit Widgetry Qt5::Widgets)

# The saved interface language applied at start-up: once with a shipped language, once with an
# unknown one. They read the fixture translations compiled for the interface-language tests.
foreach(lang fr xx)
  sitelune_add_test(zarnkit_startuplanguage_${lang}
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startuplanguage.cpp LIBS ZarnKit Serializable)
  if(TARGET tst_zarnkit_startuplanguage_${lang})
    target_compile_definitions(tst_zarnkit_startuplanguage_${lang} PRIVATE STARTUP_LANG="${lang}")
    if(TARGET zarncommon_localisation_fixtures)
      add_dependencies(tst_zarnkit_startuplanguage_${lang} zarncommon_localisation_fixtures)
    endif()
  endif()
endforeach()
