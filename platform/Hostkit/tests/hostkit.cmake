# Hostkit records: server settings, e-mail settings of generated PHP, tester configuration.
sitelune_add_test(platform_hostkit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_hostkit.cpp LIBS Hostkit Serializable)
