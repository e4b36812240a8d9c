# Sources of Fetchwire by folder. scripts/check_sources.py fails when a source file under
# fetchwire/ is in no list.
set(FETCHWIRE_SOURCES
    # Download
    Download/FileDownloader.cpp Download/FileDownloader.h
    # FTP
    FTP/FTPCurl.cpp FTP/FTPCurl.h
    FTP/ListingLine.cpp FTP/ListingLine.h
    # Frame
    Frame/FetchwireInitializer.cpp Frame/FetchwireInitializer.h
    Frame/TransferErrorable.cpp Frame/TransferErrorable.h
    # HTTP
    HTTP/HTTPCurl.cpp HTTP/HTTPCurl.h
    HTTP/HttpUserAgentGenerator.cpp HTTP/HttpUserAgentGenerator.h
    # Secured
    Secured/SecuredHTTPCurl.cpp Secured/SecuredHTTPCurl.h
    # Settings
    Settings/EncryptedPassword.cpp Settings/EncryptedPassword.h
    Settings/FTPSettings.cpp Settings/FTPSettings.h
    Settings/FTPSettingsSerializable.cpp Settings/FTPSettingsSerializable.h
    Settings/SQLSettings.cpp Settings/SQLSettings.h
    Settings/VirtualFile.cpp Settings/VirtualFile.h
    # top level
    fetchwire_global.h
)
