#pragma once

#include "fetchwire/fetchwire_global.h"
#include "fetchwire/Frame/TransferErrorable.h"
#include "fetchwire/Settings/FTPSettings.h"
#include "fetchwire/Settings/VirtualFile.h"
#include "zarncommon/Threads/Threadable.h"

#include <QByteArray>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QIODevice;

// FTP, FTPS (explicit or implicit TLS) and SFTP client over one libcurl handle that lives from
// initHost() to close(), so that the operations of a publication share one login. Relative
// remote paths lie under the settings' FTP folder and public sub-folder; a relative or empty
// folder lies in the login folder, with every protocol. Every failed operation returns false
// with a current error naming the operation and the path; an operation run inside a worker
// Thread stops soon after that thread is asked to stop, whatever the server does, and one whose
// server stays silent for the stall timeout fails as a dropped connection.
class FETCHWIRE_EXPORT FTPCurl : public Threadable, public TransferErrorable
{
    Q_OBJECT

public:
    enum Error {
        NOT_INITIALIZED = 0,
        INTERRUPTED = 1,
        FUNC_PARAM_ERROR = 2,
        HOST_KEY_NOT_CONFIRMED = 3,
        HOST_KEY_CHANGED = 4,
        LOCAL_FILE_ERROR = 5,
        CERTIFICATE_NOT_TRUSTED = 6,
        CERTIFICATE_CHANGED = 7,
        NOT_A_FILE = 8
    };

    enum IOModeFlags { IO_DEFAULT = 0 };

    // How long an operation may go without anything from the server (a reply, bytes it takes
    // or gives) before its connection is taken for lost.
    static constexpr int DefaultStallTimeout = 60000;

    // Asked, from the thread of the transfer, whether an SFTP server's key that is not yet in
    // the known hosts may be trusted; the key is stored when it answers true. Host is written
    // as in the known-hosts file, the fingerprint is the SHA-256 of the key in Base64. Unset,
    // every new key is refused.
    using HostKeyConfirmation =
        std::function<bool(const QString &host, const QString &keyType, const QString &fingerprint)>;
    // Asked, from the thread of the transfer, whether an FTPS server whose certificate does not
    // verify may be trusted all the same; the certificate is then pinned for that server
    // ("host:port") and a different one is refused. The reasons say in words why it does not
    // verify; the fingerprint is the SHA-256 of the certificate in hexadecimal pairs. Unset,
    // every such certificate is refused.
    using CertificateConfirmation =
        std::function<bool(const QString &server, const QStringList &reasons, const QString &fingerprint)>;

    explicit FTPCurl(QObject *parent = nullptr);
    ~FTPCurl() override;

    // Logs in to check the server (and, over SFTP, its key); false with the error otherwise.
    bool initHost(const FTPSettings &settings);
    void close();
    bool isValid();

    const FTPSettings &ftpSettings() const;
    void *curlhandle() const;

    void setFolderPermissions(int mode);
    void setFilePermissions(int mode);
    int folderPermissions() const;
    int filePermissions() const;

    // In milliseconds; a server silent that long fails the operation as a dropped connection.
    void setStallTimeout(int milliseconds);
    int stallTimeout() const;

    bool list(const QString &remoteFolder, QList<VirtualFile> &entries);
    bool listRemote(const QString &remoteFolder, QList<VirtualFile> &entries);
    // Every file below the folder, at any depth; folders are not listed.
    bool listRecursively(const QString &remoteFolder, QList<VirtualFile> &entries);
    bool getData(const QString &remotePath, QByteArray &data);
    // The local file is replaced only when the whole download succeeded.
    [[nodiscard]] bool getFile(const QString &remotePath, const QString &localPath);
    [[nodiscard]] bool putData(const QByteArray &data, const QString &remotePath, bool createFolders);
    [[nodiscard]] bool putFile(const QString &localPath, const QString &remotePath, bool createFolders);
    [[nodiscard]] bool createDirectory(const QString &remoteFolder);
    // A file, or a folder with all it holds; a symbolic link is removed, never followed.
    [[nodiscard]] bool removeResource(const QString &remotePath);
    // A file only: a folder found at the path stays with all it holds, and the call fails with
    // NOT_A_FILE naming it. A path where nothing is succeeds; removed then tells false.
    [[nodiscard]] bool removeFile(const QString &remotePath, bool *removed = nullptr);
    // True when the answer is known; exists then tells it.
    bool resourceExists(const QString &remotePath, bool &exists);
    void tryRemoveDirIfEmpty(const QString &remoteFolder);

    // True when the last failure came from the connection (reset or cut, also while the SSH
    // session, its login or its SFTP channel is set up, an unreadable passive-mode answer, a
    // partial transfer, a timeout, a server that stopped answering): a new try on a fresh
    // connection may succeed, where a refused login, key, path or local file, or a server that
    // refused to write the file (a full disk), would fail again.
    bool isTransientError() const;
    // The last failure as the user reads it: a sentence about the server or the file, and what
    // to do. libcurl's own words stay in errorMessage(), for the log. Empty without a failure
    // or after an interruption.
    QString failureText() const;
    // The server answered the login with a refusal of the user name or the password.
    bool isLoginRefused() const;
    // That refusal as a sentence for the user.
    static QString loginRefusedText(const QString &host);

    static void setHostKeyConfirmation(const HostKeyConfirmation &confirmation);
    static HostKeyConfirmation hostKeyConfirmation();
    // The SFTP servers' keys trusted so far, in the application settings folder.
    static QString knownHostsFilePath();
    static void setCertificateConfirmation(const CertificateConfirmation &confirmation);
    static CertificateConfirmation certificateConfirmation();
    // The FTPS certificates trusted although they do not verify, one line per server.
    static QString trustedCertificatesFilePath();

signals:
    void progressUpload(const QString &uri, qint64 transferred, qint64 contentlength);
    void infoServer(const QString &info);

private:
    struct ListedEntry;
    // libcurl's callbacks, which poll the interruption request.
    friend struct FTPCurlCallbacks;
    // What the thread of the transfer shares with the watchdog that ends a silent or stopped
    // operation.
    struct Watch;

    void appendInfoServer(const QString &line);
    QUrl generateUrl(const QString &remotePath) const;
    QString urlPath(const QString &remotePath) const;
    // A canonical path as the settings write it, for messages.
    QString shownPath(const QString &canonicalPath) const;
    QString canonicalizedFilePath(const QString &remotePath) const;
    QString canonicalizedRelativeFilePath(const QString &remotePath) const;
    QString knownHostName() const;
    QString certificateServerName() const;
    // After a failed verification at login: asks whether to trust the certificate, pins it.
    bool confirmCertificate();
    QString certificateFailureText() const;
    // Raises libcurl's failure, if any; failure says in a sentence what could not be done.
    void handleCurlError(int code, const QString &context, void *data, const QString &failure = QString());
    QString failureSentence(const QString &failure) const;
    // The current failure, if libcurl's, said of the operation that the caller asked for.
    void restateFailure(const QString &failure);
    // SFTP: the connection of the operation that just failed had ended before the server
    // answered (libcurl then reports a failure with no status, or an earlier one's).
    bool sshConnectionGone() const;
    // Called as libcurl closes a socket during an upload, as it does once the upload failed:
    // keeps what the server's end of the connection still tells.
    void inspectClosedConnection(int socket);
    void clearProperties();
    void releaseHandle();
    // Something came from the server, or it took what was sent.
    void noteActivity();
    // The byte counts of the running operation, as libcurl reports them.
    void noteTransferred(qint64 received, qint64 sent);
    // True once the running operation is to end: the thread was asked to stop, or the server
    // has been silent for the stall timeout. Its connections are shut down then, so that
    // nothing of libcurl's waits on them any more. Asked from the watchdog's thread too.
    bool shouldAbort();
    // The running operation is watched from another thread while operating is true: libcurl
    // waits in places where it calls nothing back (the TLS handshake of an FTPS data
    // connection, for its connect timeout).
    void watchOperation(bool operating);
    void runWatchdog();
    // The last operation was ended by the stall timeout, or by the stop request.
    bool stalled() const;
    bool aborted() const;
    QString stalledText() const;
    void setConnectionOptions();
    bool checkConnection();
    bool checkRemotePath(const QString &operation, const QString &remotePath);
    bool checkInterruption();
    // Runs one command; libcurl's result.
    int runCommand(const QString &command, int kind);
    QString quotedSftpArgument(const QString &path) const;

    bool listEntries(const QString &remoteFolder, QList<ListedEntry> &entries);
    // The same, asked once more (libcurl makes a new connection then) when the connection ended
    // before the answer: what a removal does depends on what the server holds, which a lost
    // listing does not tell.
    bool listEntriesOnAnswer(const QString &remoteFolder, QList<ListedEntry> &entries);
    bool isSymbolicLink(const QString &canonicalPath, bool &link);
    [[nodiscard]] bool removeTree(const QString &canonicalPath, const QList<ListedEntry> &entries);
    [[nodiscard]] bool download(const QString &remotePath, QIODevice &device);
    [[nodiscard]] bool createDirectoryIfNecessary(const QString &remoteFilePath);
    [[nodiscard]] bool internal_mkdir(const QString &remoteFolder);
    bool internal_chmod(const QString &remotePath, int mode);
    [[nodiscard]] bool removeSimpleResource(const QString &remotePath, bool folder);
    [[nodiscard]] bool rm(const QString &remotePath, QFlags<IOModeFlags> mode);
    int existingResourceCacheValue(const QString &remotePath) const;
    void setExistingResourceCache(const QString &remotePath, int value);

    bool mInitialised = false;
    void *mHandle = nullptr;
    // Runs the handle's operations and keeps their connection.
    void *mMulti = nullptr;
    FTPSettings mSettings;
    int mFolderPermissions = -1;
    int mFilePermissions = -1;
    int mStallTimeout = DefaultStallTimeout;
    std::unique_ptr<Watch> mWatch;
    // The byte counts of the running operation last reported.
    qint64 mReceivedBytes = 0;
    qint64 mSentBytes = 0;
    QHash<QString, int> mExistingResourceCache;
    // The lines of the FTP reply being read.
    QStringList mReplyLines;
    // libcurl's own words on the last failure, which its error codes leave out.
    QByteArray mCurlErrorText;
    // The last reply of the FTP server in the running operation, all its lines, also one that
    // came after libcurl gave up the connection.
    QString mServerReply;
    bool mUploading = false;
    // The SFTP connection was still up when libcurl closed it after a failed upload: the
    // server answered the write with a failure rather than going away.
    bool mSessionOutlivedUpload = false;
    // SFTP: the server never answered the closing of the file after a failed upload.
    bool mUploadCloseUnanswered = false;
    // The server refused to write the last uploaded file.
    bool mWriteRefused = false;
    // That refusal in a sentence.
    QString mWriteRefusal;
    // The sentence of the failure that libcurl reported last.
    QString mFailureText;
    ErrorableCode mFailureCode;
    // SFTP: libcurl closed a connection that was no longer up.
    bool mSshConnectionLost = false;
    // The code of the last failure when it was a connection lost that libcurl reports as a
    // refusal, a failed initialisation or a failed operation; CURLE_OK otherwise.
    int mConnectionCut = 0;
    // FTPS: the certificate trusted for this server although it does not verify, and what
    // the last handshake showed (the server's certificate, the first verification error).
    QString mPinnedCertificate;
    QByteArray mPresentedCertificate;
    int mCertificateError = 0;
};
