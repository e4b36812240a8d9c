# FTP, FTPS and SFTP client and the server listing parser.
sitelune_add_test(fetchwire_listingparser SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listingparser.cpp
                  LIBS Fetchwire)
sitelune_add_test(fetchwire_ftp_servers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ftp.cpp
                  LIBS Fetchwire Serializable ZarnCommon Qt5::Network PkgConfig::CURL)
sitelune_add_test(fetchwire_ftp_vsftpd SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ftpvsftpd.cpp
                  LIBS Fetchwire Serializable ZarnCommon Qt5::Network PkgConfig::CURL)
sitelune_add_test(fetchwire_sftp_sshd SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ftpsftp.cpp
                  LIBS Fetchwire Serializable ZarnCommon Qt5::Network)
