# Sources of SlPlatform by folder (Hostkit/ has a list of its own). scripts/check_sources.py
# fails when a source file under platform/ is in no list.
set(SLPLATFORM_SOURCES
    # cipher
    cipher/Cipherkit.cpp cipher/Cipherkit.h
    # exif
    exif/QExifImageHeader.cpp exif/QExifImageHeader.h
    exif/QExifValue.cpp exif/QExifValue.h
    # files
    files/FileWriteReason.cpp files/FileWriteReason.h
    files/WholeSaveFile.cpp files/WholeSaveFile.h
    # log
    log/Log.h
    log/LogMessage.cpp log/LogMessage.h
    log/LogRecord.cpp log/LogRecord.h
    log/Logger.cpp log/Logger.h
    # session
    session/SessionConnection.cpp session/SessionConnection.h
    # top level
    slplatform_global.h
)
