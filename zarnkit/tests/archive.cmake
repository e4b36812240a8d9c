# Folder archive, file copier, QR codes and translation keys. The QR test decodes its images
# with zbarimg; the archive test builds hostile archives with QuaZip.
sitelune_add_test(zarnkit_archive
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_archive.cpp LIBS ZarnKit Serializable QuaZip::QuaZip)
sitelune_add_test(zarnkit_filecopier
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filecopier.cpp LIBS ZarnKit Serializable Qt5::Widgets)
sitelune_add_test(zarnkit_qrcode
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qrcode.cpp LIBS ZarnKit Serializable PkgConfig::QRCODEGEN)
sitelune_add_test(zarnkit_translationkeys
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_translationkeys.cpp LIBS ZarnKit Serializable)
