# Hostkit records: server settings, e-mail settings of generated PHP, tester configuration.
sitelune_add_test(platform_hostkit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_hostkit.cpp LIBS Hostkit Serializable)
# The connection wallet, its dialogs and the mail sending settings dialog.
sitelune_add_test(platform_hostkit_wallet SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_connexionwallet.cpp
                  LIBS Hostkit Serializable Widgetry)
# The server tester against vsftpd and php -S on loopback.
sitelune_add_test(platform_hostkit_servertester SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_servertester.cpp
                  LIBS Hostkit Serializable Widgetry)
