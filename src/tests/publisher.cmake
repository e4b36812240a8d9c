# Web publisher against real FTP, FTPS and SFTP servers on 127.0.0.1; .htaccess and sitemap units,
# with apache2 applying the generated .htaccess.
sitelune_add_test(sitelune_webpublisher
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_webpublisher.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_htaccess_sitemap
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_htaccess_sitemap.cpp LIBS ${SITELUNE_CORE})
