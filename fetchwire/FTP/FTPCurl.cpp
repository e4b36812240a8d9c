#include "FTPCurl.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "ListingLine.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QRegularExpression>
#include <QScopeGuard>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

enum OperationKind { Download, Upload, Listing, ExistenceCheck, RemovalCommand, FolderCommand };

std::mutex &sharedMutex()
{
    static std::mutex mutex;
    return mutex;
}

FTPCurl::HostKeyConfirmation &sharedConfirmation()
{
    static FTPCurl::HostKeyConfirmation confirmation;
    return confirmation;
}

FTPCurl::CertificateConfirmation &sharedCertificateConfirmation()
{
    static FTPCurl::CertificateConfirmation confirmation;
    return confirmation;
}

bool holdsLineBreakOrNul(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))
           || text.contains(QChar(0));
}

QString withoutFinalSlash(QString path)
{
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// How long a failed upload's control connection is read for the server's last reply.
const int FinalReplyWaitMs = 2000;

// The code of an FTP reply line, 0 for another line.
int replyCode(const QString &line)
{
    static const QRegularExpression code(QStringLiteral("^([1-5]\\d\\d)(?: |-|$)"));
    const QRegularExpressionMatch match = code.match(line);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The reply code that libcurl's text names after a refused or unfinished transfer.
int replyCodeInDetail(const QString &detail)
{
    static const QRegularExpression code(QStringLiteral("(?:upload: |got )(\\d{3})\\b"));
    const QRegularExpressionMatch match = code.match(detail);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// What a failed upload's reply tells of the server's disk.
enum class WriteFailure { None, NoSpace, NotWritten };

// SFTP says that the disk or the quota is full in its status, FTP with the replies 452 and 552.
// A 451 (a local error on the server, once the file's bytes were arriving) names no cause by its
// code: its text may say that space ran out, or that writing the file failed; any other 451, as
// a data connection that broke, says nothing of the disk.
WriteFailure serverWriteFailure(CURLcode code, int reply, const QString &replyText, bool upload)
{
    if (code == CURLE_REMOTE_DISK_FULL)
        return WriteFailure::NoSpace;
    const bool whileWriting = upload && (code == CURLE_PARTIAL_FILE || code == CURLE_SEND_ERROR);
    if (reply == 452 || reply == 552)
        return code == CURLE_UPLOAD_FAILED || code == CURLE_PARTIAL_FILE || whileWriting ? WriteFailure::NoSpace
                                                                                          : WriteFailure::None;
    if (reply != 451 || !whileWriting)
        return WriteFailure::None;
    static const QRegularExpression noSpace(
        QStringLiteral("no space|not enough space|disk (?:is )?full|quota|storage"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writing(QStringLiteral("\\bwrit"), QRegularExpression::CaseInsensitiveOption);
    if (noSpace.match(replyText).hasMatch())
        return WriteFailure::NoSpace;
    if (writing.match(replyText).hasMatch())
        return WriteFailure::NotWritten;
    return WriteFailure::None;
}

// Names arrive as the server stores them: UTF-8 on most servers, single bytes on some.
QString decodedName(const char *bytes, int count)
{
    const QByteArray raw = QByteArray::fromRawData(bytes, count);
    const QString utf8 = QString::fromUtf8(raw);
    if (utf8.toUtf8() == raw)
        return utf8;
    return QString::fromLatin1(raw);
}

// Adds one line read from an FTP control connection to the reply it belongs to; true when the
// line ends that reply: "ddd text" alone, or after the "ddd-" lines that opened it.
bool foldReplyLine(QStringList &reply, const QString &line)
{
    const int code = replyCode(line);
    if (reply.isEmpty() && !code)
        return false;
    reply << line;
    return code == replyCode(reply.first()) && line.mid(3, 1) != QLatin1String("-");
}

// The last whole reply among bytes read from an FTP control connection, with all its lines and
// those of it that were read before (begun); empty while none arrived whole.
QString finalReply(const QByteArray &received, const QStringList &begun)
{
    const int end = received.lastIndexOf('\n');
    QStringList lines = begun;
    QString last;
    for (const QByteArray &bytes : received.left(qMax(end, 0)).split('\n')) {
        const QByteArray trimmed = bytes.trimmed();
        if (foldReplyLine(lines, decodedName(trimmed.constData(), trimmed.size()))) {
            last = lines.join(QLatin1Char('\n'));
            lines.clear();
        }
    }
    return last;
}

// The type name that an SSH key blob starts with ("ssh-ed25519", "ecdsa-sha2-nistp256", ...).
QString keyTypeName(const QByteArray &blob, int type)
{
    if (blob.size() >= 4) {
        const quint32 length = (quint32(quint8(blob[0])) << 24) | (quint32(quint8(blob[1])) << 16)
                               | (quint32(quint8(blob[2])) << 8) | quint32(quint8(blob[3]));
        if (length > 0 && length < 64 && int(length) <= blob.size() - 4)
            return QString::fromLatin1(blob.mid(4, int(length)));
    }
    switch (type) {
    case CURLKHTYPE_RSA:
        return QStringLiteral("ssh-rsa");
    case CURLKHTYPE_DSS:
        return QStringLiteral("ssh-dss");
    case CURLKHTYPE_ECDSA:
        return QStringLiteral("ecdsa-sha2-nistp256");
    case CURLKHTYPE_ED25519:
        return QStringLiteral("ssh-ed25519");
    default:
        return QStringLiteral("unknown");
    }
}

QString fingerprintOf(const QByteArray &blob)
{
    QByteArray text = QCryptographicHash::hash(blob, QCryptographicHash::Sha256).toBase64();
    while (text.endsWith('='))
        text.chop(1);
    return QString::fromLatin1(text);
}

// Adds one line to the known-hosts file, written whole or not at all.
[[nodiscard]] bool storeKnownHost(const QString &host, const QString &type, const QByteArray &blob)
{
    const std::lock_guard<std::mutex> locker(sharedMutex());
    const QString path = FTPCurl::knownHostsFilePath();
    QByteArray content;
    QFile current(path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        content = current.readAll();
        current.close();
    }
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += '\n';
    content += host.toUtf8() + ' ' + type.toLatin1() + ' ' + blob.toBase64() + '\n';
    return FileUtils::writeFileContent(path, content);
}

// "AB:CD:..." as certificate viewers show it.
QString certificateFingerprint(const QByteArray &der)
{
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper());
}

// The lines "server fingerprint" of the pinned certificates; the caller holds the mutex.
QHash<QString, QString> readPinnedCertificates()
{
    QHash<QString, QString> pins;
    QFile file(FTPCurl::trustedCertificatesFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return pins;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 2 && !fields.first().isEmpty())
            pins.insert(QString::fromUtf8(fields.first()), QString::fromLatin1(fields.last()));
    }
    return pins;
}

QString pinnedCertificate(const QString &server)
{
    const std::lock_guard<std::mutex> locker(sharedMutex());
    return readPinnedCertificates().value(server);
}

// The file is written whole or not at all.
[[nodiscard]] bool storePinnedCertificate(const QString &server, const QString &fingerprint)
{
    const std::lock_guard<std::mutex> locker(sharedMutex());
    QHash<QString, QString> pins = readPinnedCertificates();
    pins.insert(server, fingerprint);
    QStringList servers = pins.keys();
    servers.sort();
    QByteArray content;
    for (const QString &name : qAsConst(servers))
        content += name.toUtf8() + ' ' + pins.value(name).toLatin1() + '\n';
    return FileUtils::writeFileContent(FTPCurl::trustedCertificatesFilePath(), content);
}

// Where an SSL context keeps the client that verifies its peer.
int certificateClientIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

bool isAddress(const QString &host)
{
    return !QHostAddress(host).isNull();
}

// Why a certificate does not verify, in words; the first error of the handshake fills in
// what the certificate alone cannot tell.
QStringList certificateProblems(const QByteArray &der, const QString &host, int firstError)
{
    QStringList problems;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(der.constData());
    X509 *certificate = d2i_X509(nullptr, &bytes, der.size());
    if (certificate) {
        if (X509_cmp_current_time(X509_get0_notAfter(certificate)) < 0)
            problems << FTPCurl::tr("it has expired");
        if (X509_cmp_current_time(X509_get0_notBefore(certificate)) > 0)
            problems << FTPCurl::tr("it is not valid yet");
        if (X509_check_issued(certificate, certificate) == X509_V_OK)
            problems << FTPCurl::tr("it is self-signed: no known authority vouches for it");
        const QByteArray name = host.toUtf8();
        const int matches = isAddress(host)
                                ? X509_check_ip_asc(certificate, name.constData(), 0)
                                : X509_check_host(certificate, name.constData(), size_t(name.size()), 0, nullptr);
        if (matches != 1)
            problems << FTPCurl::tr("it is made out for another host name than %1").arg(host);
        X509_free(certificate);
    }
    switch (firstError) {
    case X509_V_OK:
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        break;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        problems << FTPCurl::tr("it is signed by an unknown authority");
        break;
    case X509_V_ERR_CERT_REVOKED:
        problems << FTPCurl::tr("it has been revoked");
        break;
    default:
        problems << QString::fromUtf8(X509_verify_cert_error_string(firstError));
        break;
    }
    problems.removeDuplicates();
    return problems;
}

// libssh2's codes for two ends that share no key exchange, cipher or key algorithm: the server
// closes such a connection as a refusal, which no new try changes.
bool sshAgreementFailed(const QString &curlDetail)
{
    static const QRegularExpression code(QStringLiteral("ssh session: (-\\d+)"));
    const QRegularExpressionMatch match = code.match(curlDetail);
    if (!match.hasMatch())
        return false;
    const int value = match.captured(1).toInt();
    const int kexFailure = -5;
    const int algorithmUnsupported = -51;
    return value == kexFailure || value == algorithmUnsupported;
}

// The codes by which libcurl reports an SFTP server's answer (a status, a refused login or
// session), or libssh2's own failure: it gives them also when the connection ended before any
// answer came, with the status of an earlier operation, or none.
bool claimsAnSshAnswer(CURLcode code)
{
    switch (code) {
    case CURLE_SSH:
    case CURLE_LOGIN_DENIED:
    case CURLE_FAILED_INIT:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_UPLOAD_FAILED:
        return true;
    default:
        return false;
    }
}

// Where an SSH connection was when it was lost, as libcurl's code and text tell it.
QString sshCutStage(CURLcode code, const QString &curlDetail)
{
    if (code == CURLE_LOGIN_DENIED)
        return FTPCurl::tr("the connection was lost during the login, before the server answered.");
    if (code != CURLE_FAILED_INIT)
        return FTPCurl::tr("the connection was lost before the server answered.");
    if (curlDetail.contains(QLatin1String("sftp session")))
        return FTPCurl::tr("the connection was lost while the SFTP channel was being opened, before the server "
                           "answered.");
    return FTPCurl::tr("the connection was lost while the secure session was being set up, before the server "
                       "answered.");
}

// How often the loop of a transfer looks at the stop request and at the server's silence.
const int PollIntervalMs = 100;
// How long libcurl is given to end an operation on its own once its connections are shut.
const int AbortGraceMs = 2000;
// How long the answer to QUIT is waited for as the client closes its connection.
const int FarewellWaitS = 2;

} // namespace

struct FTPCurl::Watch
{
    enum Abort { None, Stalled, Stopped };

    static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Whether the server answered the connect of one of the sockets; the caller holds the mutex.
    bool holdsConnectedSocket() const
    {
        for (const int socket : sockets) {
            sockaddr_storage peer{};
            socklen_t length = sizeof(peer);
            if (::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &length) == 0)
                return true;
        }
        return false;
    }

    // The caller holds the mutex.
    void shutdownSockets()
    {
        for (const int socket : qAsConst(sockets))
            ::shutdown(socket, SHUT_RDWR);
    }

    // Guards the sockets, which libcurl opens and closes on the thread of the transfer, and
    // the decision to end an operation.
    std::mutex mutex;
    // The sockets that libcurl opened and has not closed.
    QList<int> sockets;
    std::atomic<qint64> lastActivity{0};
    std::atomic<int> stallTimeout{FTPCurl::DefaultStallTimeout};
    std::atomic<int> abort{None};
    // The operation that stalled never had its connection made.
    std::atomic<bool> unconnected{false};

    // The watchdog sleeps on these while no operation runs, and looks every moment while one
    // does; started with the first operation, ended with the client.
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool operating = false;
    bool quitting = false;
    std::thread watchdog;
};

// The operation that libcurl runs; the callbacks' data pointer.
struct VFSCurlData
{
    VFSCurlData(OperationKind kind, FTPCurl *client, QIODevice *device, const QUrl &url)
        : kind(kind)
        , client(client)
        , device(device)
        , url(url)
    {
        lastProgress.start();
    }

    OperationKind kind;
    FTPCurl *client;
    QIODevice *device;
    QElapsedTimer lastProgress;
    QUrl url;
};

struct FTPCurl::ListedEntry
{
    QString name;
    qint64 size = 0;
    QDateTime modified;
    bool directory = false;
    bool file = false;
    bool link = false;
};

struct FTPCurlCallbacks
{
    static size_t header(char *buffer, size_t size, size_t count, void *data)
    {
        const size_t bytes = size * count;
        VFSCurlData *record = static_cast<VFSCurlData *>(data);
        if (!record)
            return bytes;
        record->client->noteActivity();
        const QString line = QString::fromUtf8(buffer, int(bytes)).trimmed();
        if (line.size() > 3)
            record->client->appendInfoServer(line);
        if (foldReplyLine(record->client->mReplyLines, line)) {
            record->client->mServerReply = record->client->mReplyLines.join(QLatin1Char('\n'));
            record->client->mReplyLines.clear();
        }
        return record->client->shouldAbort() ? size_t(-1) : bytes;
    }

    static size_t fwrite(char *buffer, size_t size, size_t count, void *data)
    {
        const size_t bytes = size * count;
        VFSCurlData *record = static_cast<VFSCurlData *>(data);
        if (!record || !record->device)
            return bytes;
        record->client->noteActivity();
        if (!record->device->isOpen() && !record->device->open(QIODevice::WriteOnly))
            return 0;
        const qint64 written = record->device->write(buffer, qint64(bytes));
        if (record->client->isInterruptionRequested() || written < 0)
            return 0;
        return size_t(written);
    }

    static size_t fread(char *buffer, size_t size, size_t count, void *data)
    {
        const size_t bytes = size * count;
        VFSCurlData *record = static_cast<VFSCurlData *>(data);
        if (!record || !record->device)
            return bytes;
        if (!record->device->isOpen() && !record->device->open(QIODevice::ReadOnly))
            return CURL_READFUNC_ABORT;
        const qint64 read = record->device->read(buffer, qint64(bytes));
        if (record->client->isInterruptionRequested() || read < 0)
            return CURL_READFUNC_ABORT;
        return size_t(read);
    }

    static int progress(void *data, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded)
    {
        VFSCurlData *record = static_cast<VFSCurlData *>(data);
        if (!record)
            return 0;
        record->client->noteTransferred(qint64(downloaded), qint64(uploaded));
        if (record->lastProgress.elapsed() > 69) {
            if (uploadTotal != 0 && uploaded != 0)
                emit record->client->progressUpload(record->url.toString(QUrl::RemoveUserInfo),
                                                    qint64(uploaded), qint64(uploadTotal));
            record->lastProgress.restart();
        }
        // Also where libcurl waits inside one call, for a last reply or the close of a file.
        return record->client->shouldAbort() ? 1 : 0;
    }

    // A key already known is trusted; a changed one is refused; a new one only once confirmed.
    static int hostKey(CURL *, const curl_khkey *, const curl_khkey *found, curl_khmatch match, void *data)
    {
        FTPCurl *client = static_cast<FTPCurl *>(data);
        if (match == CURLKHMATCH_OK)
            return CURLKHSTAT_FINE;
        const QByteArray blob = found->len > 0 ? QByteArray(found->key, int(found->len))
                                               : QByteArray::fromBase64(QByteArray(found->key));
        const QString type = keyTypeName(blob, found->keytype);
        const QString fingerprint = fingerprintOf(blob);
        const QString host = client->knownHostName();
        if (match == CURLKHMATCH_MISMATCH) {
            client->raiseError(FTPCurl::HOST_KEY_CHANGED, QStringLiteral("HOST_KEY_CHANGED"),
                               FTPCurl::tr("The key of the SFTP server %1 is not the one trusted before "
                                           "(%2, SHA256:%3): connection refused. Someone may be standing "
                                           "between you and the server; if its key was really replaced, "
                                           "remove its line from %4.")
                                   .arg(host, type, fingerprint, FTPCurl::knownHostsFilePath()));
            return CURLKHSTAT_REJECT;
        }
        const FTPCurl::HostKeyConfirmation confirm = FTPCurl::hostKeyConfirmation();
        // The time the user takes to answer is not the server's silence.
        client->watchOperation(false);
        const bool confirmed = confirm && confirm(host, type, fingerprint);
        client->noteActivity();
        client->watchOperation(true);
        if (!confirmed) {
            client->raiseError(FTPCurl::HOST_KEY_NOT_CONFIRMED, QStringLiteral("HOST_KEY_NOT_CONFIRMED"),
                               FTPCurl::tr("The key of the SFTP server %1 (%2, SHA256:%3) is not trusted: "
                                           "connection refused.")
                                   .arg(host, type, fingerprint));
            return CURLKHSTAT_REJECT;
        }
        if (!storeKnownHost(host, type, blob))
            SLLOG(LogFailure) << "Can't store the SFTP host key in" << FTPCurl::knownHostsFilePath();
        return CURLKHSTAT_FINE;
    }

    // FTPS: the host name is checked with the chain, and a certificate pinned for the server
    // is accepted whatever the verification says. Nothing else is relaxed.
    static CURLcode sslContext(CURL *, void *context, void *data)
    {
        SSL_CTX *ssl = static_cast<SSL_CTX *>(context);
        FTPCurl *client = static_cast<FTPCurl *>(data);
        SSL_CTX_set_ex_data(ssl, certificateClientIndex(), client);
        const QByteArray host = client->generateUrl(QString()).host(QUrl::EncodeUnicode).toUtf8();
        X509_VERIFY_PARAM *parameters = SSL_CTX_get0_param(ssl);
        const int set = isAddress(QString::fromUtf8(host))
                            ? X509_VERIFY_PARAM_set1_ip_asc(parameters, host.constData())
                            : X509_VERIFY_PARAM_set1_host(parameters, host.constData(), size_t(host.size()));
        if (set != 1)
            return CURLE_SSL_CERTPROBLEM;
        SSL_CTX_set_verify(ssl, SSL_VERIFY_PEER, &FTPCurlCallbacks::verifyCertificate);
        return CURLE_OK;
    }

    static int verifyCertificate(int verified, X509_STORE_CTX *store)
    {
        const SSL *ssl = static_cast<const SSL *>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
        FTPCurl *client = ssl ? static_cast<FTPCurl *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), certificateClientIndex()))
                              : nullptr;
        X509 *certificate = X509_STORE_CTX_get0_cert(store);
        if (!client || !certificate)
            return verified;
        const int length = i2d_X509(certificate, nullptr);
        QByteArray der(qMax(length, 0), Qt::Uninitialized);
        unsigned char *bytes = reinterpret_cast<unsigned char *>(der.data());
        if (length <= 0 || i2d_X509(certificate, &bytes) != length)
            return verified;
        client->mPresentedCertificate = der;
        if (!client->mPinnedCertificate.isEmpty() && certificateFingerprint(der) == client->mPinnedCertificate) {
            X509_STORE_CTX_set_error(store, X509_V_OK);
            return 1;
        }
        if (!verified && client->mCertificateError == X509_V_OK)
            client->mCertificateError = X509_STORE_CTX_get_error(store);
        return verified;
    }

    // libcurl tells in its verbose texts alone whether the server answered the closing of an
    // SFTP file, which it asks for as it gives up a failed upload.
    static int debugText(CURL *, curl_infotype type, char *text, size_t size, void *data)
    {
        FTPCurl *client = static_cast<FTPCurl *>(data);
        if (type != CURLINFO_TEXT || !client || !client->mUploading)
            return 0;
        static const QRegularExpression closeFailed(QStringLiteral("^Failed to close libssh2 file: (-\\d+)"));
        const QRegularExpressionMatch match = closeFailed.match(QString::fromUtf8(text, int(size)));
        // A failure status is the server's answer; any other failure, no answer came.
        const int sftpStatus = -31;
        if (match.hasMatch() && match.captured(1).toInt() != sftpStatus)
            client->mUploadCloseUnanswered = true;
        return 0;
    }

    static curl_socket_t openSocket(void *data, curlsocktype, curl_sockaddr *address)
    {
        const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        FTPCurl *client = static_cast<FTPCurl *>(data);
        if (client && socket != CURL_SOCKET_BAD) {
            const std::lock_guard<std::mutex> locker(client->mWatch->mutex);
            client->mWatch->sockets.append(int(socket));
        }
        return socket;
    }

    static int closeSocket(void *data, curl_socket_t socket)
    {
        FTPCurl *client = static_cast<FTPCurl *>(data);
        if (client) {
            // Out of the list before it closes: the watchdog never shuts down a number that
            // another file has taken.
            {
                const std::lock_guard<std::mutex> locker(client->mWatch->mutex);
                client->mWatch->sockets.removeAll(int(socket));
            }
            client->inspectClosedConnection(int(socket));
        }
        return ::close(socket);
    }

    static CURLcode performOperation(VFSCurlData *data);
    static CURLcode runTransfer(FTPCurl *client, CURL *handle);
};

// libcurl's own loop for one handle (curl_easy_perform) sleeps a whole second whenever a step
// leaves it no socket to wait on, as after a passive-mode answer that was already there when
// it read the control connection. The transfer runs through a multi handle of ours instead,
// which waits that case out in a millisecond and keeps the connection for the next operation.
// The loop also ends the operation, whatever libcurl waits for, once the thread is asked to
// stop or the server has been silent for the stall timeout.
CURLcode FTPCurlCallbacks::runTransfer(FTPCurl *client, CURL *handle)
{
    CURLM *multi = static_cast<CURLM *>(client->mMulti);
    if (!multi || curl_multi_add_handle(multi, handle) != CURLM_OK)
        return CURLE_FAILED_INIT;
    client->mReceivedBytes = 0;
    client->mSentBytes = 0;
    client->noteActivity();
    client->mWatch->unconnected = false;
    client->mWatch->abort = FTPCurl::Watch::None;
    client->watchOperation(true);
    CURLcode result = CURLE_OK;
    QElapsedTimer ending;
    for (bool finished = false; !finished;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
                result = message->data.result;
                finished = true;
            }
        }
        if (finished || running == 0)
            break;
        if (client->shouldAbort()) {
            if (!ending.isValid()) {
                ending.start();
            } else if (ending.elapsed() > AbortGraceMs) {
                // Removed unfinished, the handle's connection is closed.
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
        }
        fd_set reading;
        fd_set writing;
        fd_set failing;
        FD_ZERO(&reading);
        FD_ZERO(&writing);
        FD_ZERO(&failing);
        int highest = -1;
        curl_multi_fdset(multi, &reading, &writing, &failing, &highest);
        curl_multi_poll(multi, nullptr, 0, highest < 0 ? 1 : PollIntervalMs, nullptr);
    }
    curl_multi_remove_handle(multi, handle);
    client->watchOperation(false);
    if (result != CURLE_OK && client->stalled())
        return client->mWatch->unconnected ? CURLE_COULDNT_CONNECT : CURLE_OPERATION_TIMEDOUT;
    return result;
}

CURLcode FTPCurlCallbacks::performOperation(VFSCurlData *data)
{
    FTPCurl *client = data->client;
    CURL *handle = client->curlhandle();
    if (!handle)
        return CURLcode(-1);
    const bool sftp = client->ftpSettings().ftpProtocol() == FTPSettings::SFTP;
    client->mPresentedCertificate.clear();
    client->mCertificateError = X509_V_OK;
    const QByteArray url = data->url.toEncoded(QUrl::RemoveUserInfo);
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());

    const OperationKind kind = data->kind;
    const bool upload = kind == Upload;
    const bool receives = kind == Download || kind == Listing;
    curl_easy_setopt(handle, CURLOPT_UPLOAD, upload ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, receives ? data : nullptr);
    curl_easy_setopt(handle, CURLOPT_READDATA, upload ? data : nullptr);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE,
                     curl_off_t(upload && data->device ? data->device->size() : -1));
    const bool noBody = kind == ExistenceCheck || kind == RemovalCommand || kind == FolderCommand;
    curl_easy_setopt(handle, CURLOPT_NOBODY, noBody ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_FILETIME, kind == ExistenceCheck ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_HEADER, noBody ? 0L : 1L);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, data);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, data);
    // An upload names its file from the login folder: uploads that alternate between folders
    // cost no CWD each. Checks keep going into the folder, which is how a folder is found.
    curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD,
                     long(upload ? CURLFTPMETHOD_NOCWD : CURLFTPMETHOD_SINGLECWD));

    if (sftp) {
        if (upload && client->filePermissions() != -1)
            curl_easy_setopt(handle, CURLOPT_NEW_FILE_PERMS, long(client->filePermissions()));
        if ((kind == Download || kind == FolderCommand) && client->folderPermissions() != -1)
            curl_easy_setopt(handle, CURLOPT_NEW_DIRECTORY_PERMS, long(client->folderPermissions()));
        // A folder is listed instead: the check alone would not look at it.
        if (kind == ExistenceCheck && data->url.path().endsWith(QLatin1Char('/')))
            curl_easy_setopt(handle, CURLOPT_NOBODY, 0L);
    }
    client->mServerReply.clear();
    client->mReplyLines.clear();
    client->mSessionOutlivedUpload = false;
    client->mSshConnectionLost = false;
    client->mUploadCloseUnanswered = false;
    client->mUploading = upload;
    const CURLcode result = runTransfer(client, handle);
    client->mUploading = false;
    return result;
}

FTPCurl::FTPCurl(QObject *parent)
    : Threadable(parent)
    , mWatch(std::make_unique<Watch>())
{
    clearError();
    registerMessage(INTERRUPTED, tr("Interruption"));
    if (!FetchwireInitializer::initialized())
        SLLOG(LogProgrammingError)
            << "###CURL error : Fetchwire must be initialised when the application starts###";
}

FTPCurl::~FTPCurl()
{
    {
        const std::lock_guard<std::mutex> locker(mWatch->wakeMutex);
        mWatch->quitting = true;
    }
    mWatch->wake.notify_all();
    if (mWatch->watchdog.joinable())
        mWatch->watchdog.join();
    if (mInitialised) {
        releaseHandle();
        clearError();
    }
}

bool FTPCurl::initHost(const FTPSettings &settings)
{
    releaseHandle();
    clearError();
    mSettings = settings;
    mHandle = curl_easy_init();
    mMulti = curl_multi_init();
    if (!mHandle || !mMulti) {
        raiseError(CURLE_FAILED_INIT, QStringLiteral("code"), tr("Can't initialise libcurl"));
        releaseHandle();
        return false;
    }
    if (isInterruptionRequested()) {
        raiseError(INTERRUPTED, QStringLiteral("INTERRUPTED"));
        releaseHandle();
        return false;
    }
    setConnectionOptions();
    if (!checkConnection()) {
        releaseHandle();
        return false;
    }
    mInitialised = true;
    return true;
}

void FTPCurl::setConnectionOptions()
{
    CURL *handle = mHandle;
    curl_easy_setopt(handle, CURLOPT_FTPPORT, mSettings.passiveMode() ? nullptr : "-");
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 0L);
    curl_easy_setopt(handle, CURLOPT_FTP_CREATE_MISSING_DIRS, 0L);
    curl_easy_setopt(handle, CURLOPT_APPEND, 0L);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &FTPCurlCallbacks::header);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, &FTPCurlCallbacks::fread);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &FTPCurlCallbacks::progress);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &FTPCurlCallbacks::fwrite);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &FTPCurlCallbacks::openSocket);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &FTPCurlCallbacks::closeSocket);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
    if (mSettings.ftpProtocol() == FTPSettings::SFTP) {
        curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, &FTPCurlCallbacks::debugText);
        curl_easy_setopt(handle, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    }
    // libcurl's own wait for an FTP reply, also for the answer to QUIT as the connection
    // closes, where nothing of ours runs: a moment longer than the stall timeout.
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(mStallTimeout / 1000 + 2));
    mCurlErrorText.fill('\0', CURL_ERROR_SIZE);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, mCurlErrorText.data());

    // Credentials travel as options: never inside a URL that could be shown or logged.
    curl_easy_setopt(handle, CURLOPT_USERNAME, mSettings.user().toUtf8().constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, mSettings.pwd().toUtf8().constData());

    const QNetworkProxyQuery query(generateUrl(QString()), QNetworkProxyQuery::UrlRequest);
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(query);
    const QNetworkProxy proxy = proxies.isEmpty() ? QNetworkProxy() : proxies.first();
    if (proxy.type() != QNetworkProxy::NoProxy) {
        curl_easy_setopt(handle, CURLOPT_PROXY, proxy.hostName().toUtf8().constData());
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, long(proxy.port()));
        curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, proxy.user().toUtf8().constData());
        curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, proxy.password().toUtf8().constData());
        switch (proxy.type()) {
        case QNetworkProxy::Socks5Proxy:
            curl_easy_setopt(handle, CURLOPT_PROXYTYPE, long(CURLPROXY_SOCKS5_HOSTNAME));
            break;
        case QNetworkProxy::DefaultProxy:
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::HttpCachingProxy:
        case QNetworkProxy::FtpCachingProxy:
            curl_easy_setopt(handle, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
            break;
        default:
            break;
        }
    }

    switch (mSettings.ftpProtocol()) {
    case FTPSettings::FTP:
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        break;
    case FTPSettings::FTPS_EXPLICIT:
    case FTPSettings::FTPS_IMPLICIT: {
        curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_DEFAULT));
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        const QString authority = HTTPCurl::certificateAuthorityFile();
        if (!authority.isEmpty())
            curl_easy_setopt(handle, CURLOPT_CAINFO, QFile::encodeName(authority).constData());
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, this);
        const bool checked = curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &FTPCurlCallbacks::sslContext) == CURLE_OK;
        // libcurl's own name check would refuse a pinned certificate made out for another
        // name; the context checks the name itself.
        mPinnedCertificate = checked ? pinnedCertificate(certificateServerName()) : QString();
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, mPinnedCertificate.isEmpty() ? 2L : 0L);
        break;
    }
    case FTPSettings::SFTP:
        curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_DEFAULT));
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(handle, CURLOPT_SSH_KNOWNHOSTS, QFile::encodeName(knownHostsFilePath()).constData());
        curl_easy_setopt(handle, CURLOPT_SSH_KEYFUNCTION, &FTPCurlCallbacks::hostKey);
        curl_easy_setopt(handle, CURLOPT_SSH_KEYDATA, this);
        break;
    }
}

bool FTPCurl::checkConnection()
{
    for (bool asked = false;; asked = true) {
        VFSCurlData data(FolderCommand, this, nullptr, generateUrl(QString()));
        const CURLcode result = FTPCurlCallbacks::performOperation(&data);
        // Nothing but the handshake took place: the login is sent once the certificate is trusted.
        if (result == CURLE_PEER_FAILED_VERIFICATION && !mPresentedCertificate.isEmpty()) {
            if (!asked && !isInterruptionRequested() && confirmCertificate())
                continue;
            if (!isCurrentError(CERTIFICATE_CHANGED) && !isCurrentError(CERTIFICATE_NOT_TRUSTED))
                raiseError(CERTIFICATE_NOT_TRUSTED, QStringLiteral("CERTIFICATE_NOT_TRUSTED"), certificateFailureText());
        }
        handleCurlError(result, tr("Can't connect to %1").arg(mSettings.friendlyLabel()), &data,
                        tr("The connection to the server %1 failed.").arg(mSettings.host()));
        return result == CURLE_OK;
    }
}

bool FTPCurl::confirmCertificate()
{
    const QString server = certificateServerName();
    const QString fingerprint = certificateFingerprint(mPresentedCertificate);
    const QString pinned = pinnedCertificate(server);
    if (!pinned.isEmpty() && pinned != fingerprint) {
        const QStringList problems = certificateProblems(mPresentedCertificate, generateUrl(QString()).host(QUrl::EncodeUnicode),
                                                         mCertificateError);
        raiseError(CERTIFICATE_CHANGED, QStringLiteral("CERTIFICATE_CHANGED"),
                   tr("The certificate of the FTPS server %1 is not the one trusted before, and it can't be "
                      "verified (%2; SHA-256 %3): connection refused. Someone may be standing between you and "
                      "the server; if its certificate was really replaced, remove its line from %4.")
                       .arg(server, problems.join(QStringLiteral("; ")), fingerprint, trustedCertificatesFilePath()));
        return false;
    }
    const CertificateConfirmation confirm = certificateConfirmation();
    const QStringList problems =
        certificateProblems(mPresentedCertificate, generateUrl(QString()).host(QUrl::EncodeUnicode), mCertificateError);
    if (!confirm || !confirm(server, problems, fingerprint)) {
        raiseError(CERTIFICATE_NOT_TRUSTED, QStringLiteral("CERTIFICATE_NOT_TRUSTED"), certificateFailureText());
        return false;
    }
    if (!storePinnedCertificate(server, fingerprint))
        SLLOG(LogFailure) << "Can't store the FTPS certificate in" << trustedCertificatesFilePath();
    mPinnedCertificate = fingerprint;
    curl_easy_setopt(mHandle, CURLOPT_SSL_VERIFYHOST, 0L);
    return true;
}

QString FTPCurl::certificateFailureText() const
{
    const QString host = generateUrl(QString()).host(QUrl::EncodeUnicode);
    QStringList problems = certificateProblems(mPresentedCertificate, host, mCertificateError);
    if (problems.isEmpty())
        problems << QString::fromUtf8(mCurlErrorText.constData()).trimmed();
    return tr("The certificate of the FTPS server %1 can't be verified (%2; SHA-256 %3) and is not trusted: "
              "connection refused.")
        .arg(certificateServerName(), problems.join(QStringLiteral("; ")),
             certificateFingerprint(mPresentedCertificate));
}

void FTPCurl::close()
{
    if (!mInitialised)
        return;
    releaseHandle();
    clearProperties();
}

void FTPCurl::releaseHandle()
{
    // A stopped run does not wait for the server's farewell.
    if (isInterruptionRequested() || aborted()) {
        const std::lock_guard<std::mutex> locker(mWatch->mutex);
        mWatch->shutdownSockets();
    }
    if (mHandle && mMulti) {
        // The multi handle closes its connection with the timeouts of the last handle added to
        // it: the answer to QUIT is waited for a moment, not for a whole stall timeout.
        curl_easy_setopt(mHandle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(FarewellWaitS));
        if (curl_multi_add_handle(static_cast<CURLM *>(mMulti), mHandle) == CURLM_OK)
            curl_multi_remove_handle(static_cast<CURLM *>(mMulti), mHandle);
    }
    if (mHandle) {
        curl_easy_reset(mHandle);
        curl_easy_cleanup(mHandle);
    }
    // Closes the connection it keeps.
    if (mMulti)
        curl_multi_cleanup(static_cast<CURLM *>(mMulti));
    mHandle = nullptr;
    mMulti = nullptr;
    {
        const std::lock_guard<std::mutex> locker(mWatch->mutex);
        mWatch->sockets.clear();
    }
    mWatch->abort = Watch::None;
    mInitialised = false;
    mWriteRefused = false;
    // What was known of one connection's server says nothing of the next one's.
    mExistingResourceCache.clear();
}

void FTPCurl::clearProperties()
{
    mInitialised = false;
    mHandle = nullptr;
    mMulti = nullptr;
    clearError();
}

bool FTPCurl::isValid()
{
    if (mInitialised)
        return true;
    raiseError(NOT_INITIALIZED, QStringLiteral("Error::NOT_INITIALIZED"));
    return false;
}

const FTPSettings &FTPCurl::ftpSettings() const
{
    return mSettings;
}

void *FTPCurl::curlhandle() const
{
    return mHandle;
}

void FTPCurl::setFolderPermissions(int mode)
{
    mFolderPermissions = mode;
}

void FTPCurl::setFilePermissions(int mode)
{
    mFilePermissions = mode;
}

int FTPCurl::folderPermissions() const
{
    return mFolderPermissions;
}

int FTPCurl::filePermissions() const
{
    return mFilePermissions;
}

void FTPCurl::setStallTimeout(int milliseconds)
{
    mStallTimeout = qMax(1, milliseconds);
    mWatch->stallTimeout = mStallTimeout;
    if (mHandle)
        curl_easy_setopt(mHandle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(mStallTimeout / 1000 + 2));
}

int FTPCurl::stallTimeout() const
{
    return mStallTimeout;
}

void FTPCurl::noteActivity()
{
    mWatch->lastActivity = Watch::now();
}

void FTPCurl::noteTransferred(qint64 received, qint64 sent)
{
    if (received == mReceivedBytes && sent == mSentBytes)
        return;
    mReceivedBytes = received;
    mSentBytes = sent;
    noteActivity();
}

bool FTPCurl::shouldAbort()
{
    Watch &watch = *mWatch;
    if (watch.abort != Watch::None)
        return true;
    int reason = Watch::None;
    if (isInterruptionRequested())
        reason = Watch::Stopped;
    else if (Watch::now() - watch.lastActivity >= watch.stallTimeout)
        reason = Watch::Stalled;
    else
        return false;
    const std::lock_guard<std::mutex> locker(watch.mutex);
    int none = Watch::None;
    if (watch.abort.compare_exchange_strong(none, reason)) {
        watch.unconnected = reason == Watch::Stalled && !watch.holdsConnectedSocket();
        watch.shutdownSockets();
    }
    return true;
}

void FTPCurl::watchOperation(bool operating)
{
    {
        const std::lock_guard<std::mutex> locker(mWatch->wakeMutex);
        mWatch->operating = operating;
    }
    if (operating && !mWatch->watchdog.joinable())
        mWatch->watchdog = std::thread([this] { runWatchdog(); });
    mWatch->wake.notify_all();
}

void FTPCurl::runWatchdog()
{
    Watch &watch = *mWatch;
    std::unique_lock<std::mutex> locker(watch.wakeMutex);
    while (!watch.quitting) {
        if (!watch.operating) {
            watch.wake.wait(locker);
            continue;
        }
        watch.wake.wait_for(locker, std::chrono::milliseconds(PollIntervalMs));
        if (!watch.operating || watch.quitting)
            continue;
        locker.unlock();
        shouldAbort();
        locker.lock();
    }
}

bool FTPCurl::stalled() const
{
    return mWatch->abort == Watch::Stalled;
}

bool FTPCurl::aborted() const
{
    return mWatch->abort != Watch::None;
}

QString FTPCurl::stalledText() const
{
    const QString duration = mStallTimeout % 1000 ? tr("%1 seconds").arg(mStallTimeout / 1000.0, 0, 'f', 1)
                             : mStallTimeout == 1000 ? tr("1 second")
                                                     : tr("%1 seconds").arg(mStallTimeout / 1000);
    if (mWatch->unconnected)
        return tr("the server %1 did not answer the connection in %2.").arg(mSettings.host(), duration);
    return tr("the server %1 stopped answering: nothing came from it for %2.").arg(mSettings.host(), duration);
}

void FTPCurl::setHostKeyConfirmation(const HostKeyConfirmation &confirmation)
{
    const std::lock_guard<std::mutex> locker(sharedMutex());
    sharedConfirmation() = confirmation;
}

FTPCurl::HostKeyConfirmation FTPCurl::hostKeyConfirmation()
{
    const std::lock_guard<std::mutex> locker(sharedMutex());
    return sharedConfirmation();
}

QString FTPCurl::knownHostsFilePath()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("sftp_known_hosts");
}

void FTPCurl::setCertificateConfirmation(const CertificateConfirmation &confirmation)
{
    const std::lock_guard<std::mutex> locker(sharedMutex());
    sharedCertificateConfirmation() = confirmation;
}

FTPCurl::CertificateConfirmation FTPCurl::certificateConfirmation()
{
    const std::lock_guard<std::mutex> locker(sharedMutex());
    return sharedCertificateConfirmation();
}

QString FTPCurl::trustedCertificatesFilePath()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("ftps_trusted_certificates");
}

QString FTPCurl::certificateServerName() const
{
    return generateUrl(QString()).authority(QUrl::FullyEncoded);
}

QString FTPCurl::knownHostName() const
{
    // As libcurl names the host when it looks it up: internationalised names in ASCII form.
    const QString host = generateUrl(QString()).host(QUrl::EncodeUnicode);
    const int port = mSettings.port();
    if (port <= 0 || port == 22)
        return host;
    return QStringLiteral("[%1]:%2").arg(host).arg(port);
}

void FTPCurl::appendInfoServer(const QString &line)
{
    emit infoServer(line);
}

QUrl FTPCurl::generateUrl(const QString &remotePath) const
{
    QUrl url;
    switch (mSettings.ftpProtocol()) {
    case FTPSettings::FTP:
    case FTPSettings::FTPS_EXPLICIT:
        url.setScheme(QStringLiteral("ftp"));
        break;
    case FTPSettings::FTPS_IMPLICIT:
        url.setScheme(QStringLiteral("ftps"));
        break;
    case FTPSettings::SFTP:
        url.setScheme(QStringLiteral("sftp"));
        break;
    }

    url.setHost(mSettings.host(), QUrl::DecodedMode);
    url.setPort(mSettings.port());
    url.setPath(urlPath(remotePath), QUrl::DecodedMode);
    return url;
}

// FTP paths all start in the login folder ("/./..."), which libcurl then names relatively.
// libcurl reads an SFTP path from the root unless it starts with "/~/", its mark of the login
// folder: a relative or empty site folder takes that mark, an absolute one stays "//./..."
// from the root. Canonical paths given back come out unchanged.
QString FTPCurl::urlPath(const QString &remotePath) const
{
    const bool sftp = mSettings.ftpProtocol() == FTPSettings::SFTP;
    if (remotePath.isEmpty())
        return sftp ? QStringLiteral("/") : QString();
    QString path;
    bool fromLogin = !sftp;
    if (sftp && (remotePath == QLatin1String("/~") || remotePath.startsWith(QLatin1String("/~/")))) {
        path = remotePath.mid(2);
        fromLogin = true;
    } else if (remotePath.startsWith(QLatin1Char('/'))) {
        path = remotePath;
    } else {
        const QString folder = mSettings.ftpFolder() + mSettings.publicSubFolder();
        path = folder + QLatin1Char('/') + remotePath;
        fromLogin = fromLogin || !folder.startsWith(QLatin1Char('/'));
    }
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    while (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("./")))
        path.remove(0, path.startsWith(QLatin1Char('/')) ? 1 : 2);
    if (!sftp)
        return QStringLiteral("/./") + path;
    return (fromLogin ? QStringLiteral("/~/") : QStringLiteral("//./")) + path;
}

QString FTPCurl::shownPath(const QString &canonicalPath) const
{
    // "//./" keeps the slash of a path from the root.
    QString path = canonicalPath;
    if (path.startsWith(QLatin1String("/~/")) || path.startsWith(QLatin1String("/./"))
        || path.startsWith(QLatin1String("//./")))
        path.remove(0, 3);
    // The login folder itself.
    else if (path == QLatin1String("/~"))
        path.clear();
    return path.isEmpty() ? QStringLiteral(".") : path;
}

QString FTPCurl::canonicalizedFilePath(const QString &remotePath) const
{
    return generateUrl(remotePath).path(QUrl::FullyDecoded);
}

QString FTPCurl::canonicalizedRelativeFilePath(const QString &remotePath) const
{
    QString path = canonicalizedFilePath(remotePath);
    if (path.startsWith(QLatin1String("//")))
        path.remove(0, 1);
    if (path.startsWith(QLatin1String("/./")))
        path.remove(0, 3);
    else if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

void FTPCurl::handleCurlError(int code, const QString &context, void *data, const QString &failure)
{
    const VFSCurlData *record = static_cast<const VFSCurlData *>(data);
    const bool upload = record && record->kind == Upload;
    mWriteRefused = false;
    mConnectionCut = CURLE_OK;
    if (code == CURLE_OK) {
        clearError();
        return;
    }
    // The callbacks aborted the call because the thread was asked to stop: whichever
    // callback saw it first, the caller learns of one interruption.
    if (isInterruptionRequested()) {
        raiseError(INTERRUPTED, QStringLiteral("INTERRUPTED"));
        return;
    }
    const bool first = !hasErrorSelfError();
    const auto keepsFailureText = qScopeGuard([this, first, failure] {
        if (first && hasErrorSelfError()) {
            mFailureText = failureSentence(failure);
            mFailureCode = error();
        }
    });
    // The transfer's loop gave up on a silent server: whatever libcurl made of it, the
    // connection is lost.
    if (stalled() && (code == CURLE_OPERATION_TIMEDOUT || code == CURLE_COULDNT_CONNECT)) {
        raiseError(CURLcode(code), QStringLiteral("code"), context + QStringLiteral(": ") + stalledText());
        return;
    }
    // The key callback raised the reason already.
    if (code == CURLE_PEER_FAILED_VERIFICATION
        && (isCurrentError(HOST_KEY_CHANGED) || isCurrentError(HOST_KEY_NOT_CONFIRMED)
            || isCurrentError(CERTIFICATE_CHANGED) || isCurrentError(CERTIFICATE_NOT_TRUSTED)))
        return;
    // A certificate refused on a later connection (data, reconnection): why, in words.
    if (code == CURLE_PEER_FAILED_VERIFICATION && !mPresentedCertificate.isEmpty()) {
        raiseError(CERTIFICATE_NOT_TRUSTED, QStringLiteral("CERTIFICATE_NOT_TRUSTED"),
                   context + QStringLiteral(": ") + certificateFailureText());
        return;
    }
    const CURLcode result = CURLcode(code);
    mWriteRefusal.clear();
    // libcurl empties its text when a call starts: what it holds is about this failure.
    const QString detail = QString::fromUtf8(mCurlErrorText.constData()).trimmed();
    // libssh2 takes a connection that breaks while it waits for the answer to the password for a
    // refusal, one that breaks while the session or its SFTP channel is set up for a failed
    // initialisation, and one that ends before an operation's status came for a failure of that
    // operation, with the status of an earlier one: a server that answered would still be
    // connected.
    if (claimsAnSshAnswer(result) && !sshAgreementFailed(detail) && sshConnectionGone()) {
        raiseError(result, QStringLiteral("code"), context + QStringLiteral(": ") + sshCutStage(result, detail));
        mConnectionCut = isCurrentError(result) ? code : CURLE_OK;
        return;
    }
    QString message = context + QStringLiteral("  CURL error : ")
                      + QString::fromUtf8(curl_easy_strerror(result)) + QLatin1Char(' ')
                      + QStringLiteral("(%1)").arg(code);
    if (!detail.isEmpty())
        message += QStringLiteral(" - ") + detail;
    // libcurl names the code of the server's refusal at most, and none that came after it
    // gave up the connection.
    const int reply = upload ? replyCode(mServerReply) : 0;
    if (reply >= 400)
        message += QStringLiteral(" - ") + tr("the server answered: %1").arg(mServerReply);
    const WriteFailure writeFailure =
        serverWriteFailure(result, reply ? reply : replyCodeInDetail(detail), reply ? mServerReply : QString(), upload);
    const bool writeFailed =
        writeFailure == WriteFailure::NotWritten || (upload && result == CURLE_SSH && mSessionOutlivedUpload);
    // The server's own words on its refusal are for the user too.
    const QString answered =
        reply >= 400 ? QStringLiteral(" (") + tr("the server answered: %1").arg(mServerReply) + QLatin1Char(')') : QString();
    if (writeFailure == WriteFailure::NoSpace) {
        const QString noSpace = tr("No space is left on the server.");
        mWriteRefusal = (failure.isEmpty() ? noSpace : noSpace + QLatin1Char(' ') + failure) + answered;
        message = noSpace + QLatin1Char(' ') + message;
        mWriteRefused = true;
    } else if (writeFailed) {
        // SFTP: the server answered the write with a failure status, which libcurl reports
        // without it. FTP: the server's reply says that writing failed, not why.
        const QString refused =
            tr("The server refused to write %1: its disk may be full, or the file may not be writable.")
                .arg(shownPath(record->url.path(QUrl::FullyDecoded)));
        mWriteRefusal = refused + answered;
        message = refused + QLatin1Char(' ') + message;
        mWriteRefused = true;
    }
    raiseError(result, QStringLiteral("code"), message);
    // An earlier error that is still current keeps its own say.
    mWriteRefused = mWriteRefused && isCurrentError(result);
}

bool FTPCurl::sshConnectionGone() const
{
    if (mSettings.ftpProtocol() != FTPSettings::SFTP)
        return false;
    {
        const std::lock_guard<std::mutex> locker(mWatch->mutex);
        // The connection that libcurl keeps for the next operation, a new one too if it made
        // one on its own: still up after the server answered.
        if (!mWatch->sockets.isEmpty()) {
            for (const int socket : qAsConst(mWatch->sockets)) {
                tcp_info info{};
                socklen_t size = sizeof(info);
                if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) == 0
                    && info.tcpi_state == TCP_ESTABLISHED)
                    return false;
            }
            return true;
        }
    }
    return mSshConnectionLost;
}

void FTPCurl::inspectClosedConnection(int socket)
{
    const bool sftp = mSettings.ftpProtocol() == FTPSettings::SFTP;
    // Given up on, the server has nothing more to say.
    if ((!mUploading && !sftp) || aborted())
        return;
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    // A connection that was reset has no peer any more, and nothing left to read.
    if (::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &length) != 0) {
        mSshConnectionLost = sftp;
        return;
    }
    const quint16 port = ntohs(peer.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6 *>(&peer)->sin6_port
                                                          : reinterpret_cast<const sockaddr_in *>(&peer)->sin_port);
    // FTP's data connections lead to other ports.
    if (port != mSettings.port())
        return;
    if (sftp) {
        tcp_info info{};
        socklen_t size = sizeof(info);
        const bool known = ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) == 0;
        const bool established = known && info.tcpi_state == TCP_ESTABLISHED;
        // A server that refused a write reads what follows, the client's farewell included, and
        // then closes without a reset, possibly before libcurl gets here on a busy machine. One
        // that closes cleanly in the middle of an upload, as a restart does, leaves the same
        // state: it is told apart by the file's closing, which it never answered.
        const bool closedAfterReading = known && info.tcpi_state == TCP_CLOSE_WAIT;
        mSessionOutlivedUpload = mUploading && !mUploadCloseUnanswered && (established || closedAfterReading);
        mSshConnectionLost = !mSessionOutlivedUpload && !established;
        return;
    }
    // Over FTPS the reply is enciphered, and libcurl has ended the TLS session already.
    if (mSettings.ftpProtocol() != FTPSettings::FTP)
        return;
    // A server that fails to write the file drops the data connection first, then replies.
    QByteArray received;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < FinalReplyWaitMs && !isInterruptionRequested() && received.size() < 4096) {
        pollfd entry{socket, POLLIN, 0};
        const int ready = ::poll(&entry, 1, 50);
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        char chunk[512];
        const ssize_t count = ::recv(socket, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (count <= 0)
            break;
        received.append(chunk, int(count));
        if (!finalReply(received, mReplyLines).isEmpty())
            break;
    }
    const QString reply = finalReply(received, mReplyLines);
    if (reply.isEmpty())
        return;
    mServerReply = reply;
    for (const QString &line : reply.split(QLatin1Char('\n')).mid(mReplyLines.size()))
        appendInfoServer(line);
    mReplyLines.clear();
}

bool FTPCurl::checkRemotePath(const QString &operation, const QString &remotePath)
{
    if (!holdsLineBreakOrNul(remotePath) && !holdsLineBreakOrNul(canonicalizedFilePath(remotePath)))
        return true;
    raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
               tr("%1: the remote path holds a line break or a NUL character").arg(operation));
    return false;
}

bool FTPCurl::checkInterruption()
{
    if (!isInterruptionRequested())
        return false;
    raiseError(INTERRUPTED, QStringLiteral("INTERRUPTED"));
    return true;
}

int FTPCurl::runCommand(const QString &command, int kind)
{
    curl_slist *commands = curl_slist_append(nullptr, command.toUtf8().constData());
    // FTP: after the transfer step, which brings a reused connection back to the login
    // folder, so that relative paths name the same place whatever the previous operation
    // left as the current folder.
    const bool ftp = mSettings.ftpProtocol() != FTPSettings::SFTP;
    const CURLoption option = ftp ? CURLOPT_POSTQUOTE : CURLOPT_QUOTE;
    curl_easy_setopt(mHandle, option, commands);
    VFSCurlData data(OperationKind(kind), this, nullptr, generateUrl(QString()));
    const CURLcode result = FTPCurlCallbacks::performOperation(&data);
    curl_easy_setopt(mHandle, option, nullptr);
    curl_slist_free_all(commands);
    return result;
}

// libcurl takes "/~/" for the login folder in addresses only, not in quoted command arguments:
// these name the path relative to the login folder, which the server resolves the same way.
QString FTPCurl::quotedSftpArgument(const QString &path) const
{
    QString escaped = path;
    if (escaped == QLatin1String("/~") || escaped.startsWith(QLatin1String("/~/"))) {
        escaped.remove(0, 3);
        if (escaped.isEmpty())
            escaped = QStringLiteral(".");
    }
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool FTPCurl::list(const QString &remoteFolder, QList<VirtualFile> &entries)
{
    QList<ListedEntry> listed;
    if (!listEntries(remoteFolder, listed))
        return false;
    const QDateTime listedAt = QDateTime::currentDateTime();
    for (const ListedEntry &entry : qAsConst(listed))
        entries.append(VirtualFile(entry.name, 0, QStringLiteral("unknown"), QStringLiteral("unknown"),
                                   entry.size, entry.modified, listedAt, entry.directory, entry.file,
                                   entry.link, false, false, false));
    return true;
}

bool FTPCurl::listRemote(const QString &remoteFolder, QList<VirtualFile> &entries)
{
    return list(remoteFolder, entries);
}

bool FTPCurl::listEntries(const QString &remoteFolder, QList<ListedEntry> &entries)
{
    if (!isValid() || !checkRemotePath(QStringLiteral("list"), remoteFolder))
        return false;
    const QString folder = canonicalizedFilePath(remoteFolder + QLatin1Char('/'));
    const bool sftp = mSettings.ftpProtocol() == FTPSettings::SFTP;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    curl_easy_setopt(mHandle, CURLOPT_CUSTOMREQUEST, sftp ? "ls -a" : "LIST -a");
    VFSCurlData data(Listing, this, &buffer, generateUrl(folder));
    const CURLcode result = FTPCurlCallbacks::performOperation(&data);
    curl_easy_setopt(mHandle, CURLOPT_CUSTOMREQUEST, nullptr);
    buffer.close();
    if (result != CURLE_OK) {
        handleCurlError(result, tr("Can't list %1").arg(shownPath(folder)), &data,
                        tr("The folder %1 could not be listed on the server %2.")
                            .arg(shownPath(withoutFinalSlash(folder)), mSettings.host()));
        return false;
    }

    for (const QByteArray &line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        ListingLine parsed;
        if (!parseListingLine(&parsed, line.constData(), line.size()))
            continue;
        const QString name = decodedName(parsed.name, parsed.nameLength).trimmed();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        ListedEntry entry;
        entry.name = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + name;
        entry.size = parsed.size;
        entry.modified = QDateTime::fromSecsSinceEpoch(parsed.modificationTime, Qt::UTC);
        entry.directory = parsed.directory;
        entry.file = parsed.file;
        entry.link = parsed.link;
        if (entry.directory)
            entry.name += QLatin1Char('/');
        if (entry.link) {
            bool exists = false;
            if (!resourceExists(entry.name, exists))
                return false;
            if (entry.name.endsWith(QLatin1Char('/'))) {
                entry.directory = exists;
                entry.file = !exists;
            } else {
                entry.file = exists;
                entry.directory = !exists;
            }
        }
        entries.append(entry);
        if (checkInterruption())
            return false;
    }
    clearError();
    return true;
}

bool FTPCurl::listEntriesOnAnswer(const QString &remoteFolder, QList<ListedEntry> &entries)
{
    if (listEntries(remoteFolder, entries))
        return true;
    if (!isTransientError() || isInterruptionRequested())
        return false;
    entries.clear();
    clearError();
    return listEntries(remoteFolder, entries);
}

bool FTPCurl::listRecursively(const QString &remoteFolder, QList<VirtualFile> &entries)
{
    QList<VirtualFile> listed;
    if (!list(remoteFolder, listed))
        return false;
    for (const VirtualFile &entry : qAsConst(listed)) {
        if (checkInterruption())
            return false;
        if (entry.isDir()) {
            if (!listRecursively(entry.name(), entries))
                return false;
        } else {
            entries.append(entry);
        }
    }
    return true;
}

bool FTPCurl::download(const QString &remotePath, QIODevice &device)
{
    if (!isValid())
        return false;
    if (remotePath.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
                   tr("getFile: source is empty"));
        return false;
    }
    if (!checkRemotePath(QStringLiteral("getFile"), remotePath))
        return false;
    const QString path = canonicalizedFilePath(remotePath);
    VFSCurlData data(Download, this, &device, generateUrl(path));
    const CURLcode result = FTPCurlCallbacks::performOperation(&data);
    handleCurlError(result, tr("Can't getFile for %1").arg(shownPath(path)), &data,
                    tr("%1 could not be read from the server %2.").arg(shownPath(path), mSettings.host()));
    return result == CURLE_OK;
}

bool FTPCurl::getData(const QString &remotePath, QByteArray &data)
{
    data.clear();
    QBuffer buffer(&data);
    const bool ok = download(remotePath, buffer);
    buffer.close();
    return ok;
}

bool FTPCurl::getFile(const QString &remotePath, const QString &localPath)
{
    WholeSaveFile file(localPath);
    if (!download(remotePath, file)) {
        if (file.isOpen())
            file.cancelWriting();
        return false;
    }
    // A file of no bytes never reaches the write callback: it is created here.
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly)) {
        raiseError(LOCAL_FILE_ERROR, QStringLiteral("LOCAL_FILE_ERROR"),
                   tr("getFile: can't write %1").arg(localPath));
        return false;
    }
    if (FileUtils::commitSaveFile(file))
        return true;
    raiseError(LOCAL_FILE_ERROR, QStringLiteral("LOCAL_FILE_ERROR"),
               tr("getFile: can't write %1").arg(localPath));
    return false;
}

bool FTPCurl::putData(const QByteArray &data, const QString &remotePath, bool createFolders)
{
    if (!isValid())
        return false;
    if (remotePath.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
                   tr("putData: target is empty"));
        return false;
    }
    if (!checkRemotePath(QStringLiteral("putData"), remotePath))
        return false;
    const QString path = canonicalizedFilePath(remotePath);
    if (createFolders && !createDirectoryIfNecessary(path))
        return false;

    QByteArray copy = data;
    QBuffer buffer(&copy);
    VFSCurlData record(Upload, this, &buffer, generateUrl(path));
    const CURLcode result = FTPCurlCallbacks::performOperation(&record);
    buffer.close();
    handleCurlError(result, tr("Can't putData to %1").arg(shownPath(path)), &record,
                    tr("%1 could not be sent to the server %2.").arg(shownPath(path), mSettings.host()));
    if (result == CURLE_OK && mFilePermissions != -1)
        internal_chmod(path, mFilePermissions);
    setExistingResourceCache(path, result == CURLE_OK ? 1 : -1);
    return result == CURLE_OK;
}

bool FTPCurl::putFile(const QString &localPath, const QString &remotePath, bool createFolders)
{
    if (!isValid())
        return false;
    QFile file(localPath);
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || data.size() != file.size()) {
        raiseError(LOCAL_FILE_ERROR, QStringLiteral("LOCAL_FILE_ERROR"),
                   tr("The file %1 cannot be read on this computer (%2), so it was not sent: check that it is "
                      "there and that you may read it.")
                       .arg(QDir::toNativeSeparators(localPath), file.errorString()));
        return false;
    }
    file.close();
    return putData(data, remotePath, createFolders);
}

bool FTPCurl::createDirectoryIfNecessary(const QString &remoteFilePath)
{
    QString folder = QFileInfo(withoutFinalSlash(remoteFilePath)).path();
    if (folder == QLatin1String(".") || folder == QLatin1String("/"))
        folder.clear();
    if (folder.isEmpty())
        return true;
    return createDirectory(folder);
}

bool FTPCurl::createDirectory(const QString &remoteFolder)
{
    if (!isValid())
        return false;
    if (remoteFolder.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
                   tr("createDirectory: directory is empty"));
        return false;
    }
    // The login folder itself: nothing to create.
    if (remoteFolder == QLatin1String(".") || remoteFolder == QLatin1String("/"))
        return true;
    if (!checkRemotePath(QStringLiteral("createDirectory"), remoteFolder))
        return false;
    const QString folder = withoutFinalSlash(canonicalizedFilePath(remoteFolder + QLatin1Char('/')));
    const QStringList sections = folder.split(QLatin1Char('/'));
    const int levels = sections.size() - 1;
    const auto levelPath = [&sections](int level) {
        return QStringList(sections.mid(0, level + 1)).join(QLatin1Char('/')) + QLatin1Char('/');
    };

    // Whichever step fails, the user reads about the folder asked for.
    const auto failed = [this, &folder] {
        restateFailure(tr("The folder %1 could not be created on the server %2.").arg(shownPath(folder), mSettings.host()));
        return false;
    };
    int found = -1;
    for (int level = levels; level >= 0; --level) {
        if (checkInterruption())
            return false;
        bool exists = false;
        if (!resourceExists(levelPath(level), exists))
            return failed();
        if (exists) {
            found = level;
            break;
        }
    }
    for (int level = found + 1; level <= levels; ++level) {
        if (checkInterruption())
            return false;
        if (!internal_mkdir(levelPath(level)))
            return failed();
    }
    clearError();
    return true;
}

bool FTPCurl::internal_mkdir(const QString &remoteFolder)
{
    if (remoteFolder.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
                   tr("internal_mkdir: directory is empty"));
        return false;
    }
    // Names may come from a server's listing: checked again before they become commands.
    if (!checkRemotePath(QStringLiteral("internal_mkdir"), remoteFolder))
        return false;
    const QString folder = withoutFinalSlash(canonicalizedFilePath(remoteFolder));
    const QString command = mSettings.ftpProtocol() == FTPSettings::SFTP
                                ? QStringLiteral("mkdir ") + quotedSftpArgument(folder)
                                : QStringLiteral("MKD ") + canonicalizedRelativeFilePath(folder);
    const int result = runCommand(command, FolderCommand);
    handleCurlError(result, tr("Can't create the folder %1 on the server").arg(shownPath(folder)), nullptr,
                    tr("The folder %1 could not be created on the server %2.").arg(shownPath(folder), mSettings.host()));
    if (result == CURLE_OK && mFolderPermissions != -1)
        internal_chmod(folder, mFolderPermissions);
    setExistingResourceCache(folder, result == CURLE_OK ? 1 : 0);
    return result == CURLE_OK;
}

bool FTPCurl::internal_chmod(const QString &remotePath, int mode)
{
    if (remotePath.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
                   tr("internal_chmod: filePath is empty"));
        return false;
    }
    if (mode == -1)
        return true;
    if (!checkRemotePath(QStringLiteral("internal_chmod"), remotePath))
        return false;
    const QString octal = QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
    QStringList attempts;
    if (mSettings.ftpProtocol() == FTPSettings::SFTP) {
        const QString path = quotedSftpArgument(canonicalizedFilePath(remotePath));
        const QString command = QStringLiteral("chmod %1 %2").arg(octal, path);
        attempts << command << QStringLiteral("site ") + command;
    } else {
        const QString relative = canonicalizedRelativeFilePath(remotePath);
        attempts << QStringLiteral("CHMOD %1 %2").arg(octal, relative)
                 << QStringLiteral("SITE CHMOD %1 %2").arg(octal, relative);
    }
    for (const QString &command : qAsConst(attempts)) {
        if (runCommand(command, FolderCommand) == CURLE_OK)
            return true;
        // A server that stopped answering would make the other form wait as long.
        if (aborted())
            return false;
    }
    return false;
}

bool FTPCurl::removeResource(const QString &remotePath)
{
    if (!isValid())
        return false;
    if (remotePath.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
                   tr("Resource is empty"));
        return false;
    }
    if (!checkRemotePath(QStringLiteral("removeResource"), remotePath))
        return false;
    const QString path = withoutFinalSlash(canonicalizedFilePath(remotePath));
    const auto failed = [this, &path] {
        restateFailure(tr("%1 could not be removed from the server %2.").arg(shownPath(path), mSettings.host()));
        return false;
    };
    QList<ListedEntry> entries;
    if (!listEntriesOnAnswer(path, entries)) {
        if (isTransientError())
            return failed();
        // Not a folder: a file. Its removal reports its own failure.
        clearError();
        return removeSimpleResource(path, false);
    }
    // A link to a folder lists as the folder it leads to: the link alone goes.
    bool link = false;
    if (!isSymbolicLink(path, link))
        return failed();
    if (link)
        return removeSimpleResource(path, false);
    return removeTree(path, entries);
}

bool FTPCurl::removeFile(const QString &remotePath, bool *removed)
{
    if (removed)
        *removed = false;
    if (!isValid())
        return false;
    if (remotePath.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"), tr("Resource is empty"));
        return false;
    }
    if (!checkRemotePath(QStringLiteral("removeFile"), remotePath))
        return false;
    const QString path = withoutFinalSlash(canonicalizedFilePath(remotePath));
    // What lists is a folder, or a link to one, which goes alone. The removal below never takes a
    // folder either: the listing only names it.
    const auto failed = [this, &path] {
        restateFailure(tr("%1 could not be removed from the server %2.").arg(shownPath(path), mSettings.host()));
        return false;
    };
    QList<ListedEntry> entries;
    const bool listed = listEntriesOnAnswer(path, entries);
    if (!listed && isTransientError())
        return failed();
    if (listed) {
        bool link = false;
        if (!isSymbolicLink(path, link))
            return failed();
        if (!link) {
            raiseError(NOT_A_FILE, QStringLiteral("NOT_A_FILE"),
                       tr("Can't remove the file %1: the server holds a folder there, which stays with all it holds.")
                           .arg(shownPath(path)));
            return false;
        }
    }
    clearError();
    // Asked before the removal: after a failed one the cache holds the path as existing.
    bool exists = true;
    if (!resourceExists(path, exists))
        return failed();
    if (!exists)
        return true;
    if (!removeSimpleResource(path, false))
        return false;
    if (removed)
        *removed = true;
    return true;
}

bool FTPCurl::isSymbolicLink(const QString &canonicalPath, bool &link)
{
    link = false;
    const int slash = canonicalPath.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return true;
    const QString parent = canonicalPath.left(slash + 1);
    const QString name = canonicalPath.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String("."))
        return true;
    QList<ListedEntry> siblings;
    if (!listEntriesOnAnswer(parent, siblings)) {
        // A parent that the server does not list shows no link.
        if (isTransientError())
            return false;
        clearError();
        return true;
    }
    for (const ListedEntry &entry : qAsConst(siblings)) {
        if (withoutFinalSlash(entry.name) == canonicalPath) {
            link = entry.link;
            break;
        }
    }
    return true;
}

bool FTPCurl::removeTree(const QString &canonicalPath, const QList<ListedEntry> &entries)
{
    for (const ListedEntry &entry : entries) {
        if (checkInterruption())
            return false;
        bool removed = false;
        if (entry.link || !entry.directory) {
            removed = removeSimpleResource(withoutFinalSlash(entry.name), false);
        } else {
            const QString folder = withoutFinalSlash(entry.name);
            QList<ListedEntry> inside;
            removed = listEntries(folder, inside) && removeTree(folder, inside);
        }
        if (!removed)
            return false;
    }
    return removeSimpleResource(canonicalPath, true);
}

bool FTPCurl::removeSimpleResource(const QString &remotePath, bool folder)
{
    if (!checkRemotePath(QStringLiteral("removeResource"), remotePath))
        return false;
    QString command;
    if (mSettings.ftpProtocol() == FTPSettings::SFTP)
        command = (folder ? QStringLiteral("rmdir ") : QStringLiteral("rm "))
                  + quotedSftpArgument(remotePath);
    else
        command = (folder ? QStringLiteral("RMD ") : QStringLiteral("DELE "))
                  + canonicalizedRelativeFilePath(remotePath);
    const int result = runCommand(command, RemovalCommand);
    handleCurlError(result, tr("Can't removeResource %1").arg(shownPath(remotePath)), nullptr,
                    tr("%1 could not be removed from the server %2.").arg(shownPath(remotePath), mSettings.host()));
    setExistingResourceCache(remotePath, result == CURLE_OK ? 0 : 1);
    return result == CURLE_OK;
}

bool FTPCurl::rm(const QString &remotePath, QFlags<IOModeFlags> mode)
{
    Q_UNUSED(mode)
    return removeResource(remotePath);
}

void FTPCurl::tryRemoveDirIfEmpty(const QString &remoteFolder)
{
    if (mInitialised && !remoteFolder.isEmpty()
        && checkRemotePath(QStringLiteral("tryRemoveDirIfEmpty"), remoteFolder)) {
        // A folder that still holds something stays, and that is no failure: only a try is asked.
        (void)removeSimpleResource(withoutFinalSlash(canonicalizedFilePath(remoteFolder)), true);
    }
    clearError();
}

bool FTPCurl::resourceExists(const QString &remotePath, bool &exists)
{
    if (!isValid())
        return false;
    if (remotePath.isEmpty()) {
        raiseError(FUNC_PARAM_ERROR, QStringLiteral("FUNC_PARAM_ERROR"),
                   tr("resourceExists: resource is empty"));
        return false;
    }
    if (!checkRemotePath(QStringLiteral("resourceExists"), remotePath))
        return false;
    const int known = existingResourceCacheValue(remotePath);
    if (known == 0 || known == 1) {
        exists = known == 1;
        return true;
    }
    VFSCurlData data(ExistenceCheck, this, nullptr, generateUrl(canonicalizedFilePath(remotePath)));
    const CURLcode result = FTPCurlCallbacks::performOperation(&data);
    switch (result) {
    case CURLE_OK:
    case CURLE_REMOTE_FILE_EXISTS:
        exists = true;
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        // An SFTP server says so of a file that it holds and the account may not read; what
        // it does not hold, it says it has not. An FTP server refuses to enter a missing folder.
        if (mSettings.ftpProtocol() == FTPSettings::SFTP) {
            handleCurlError(result, tr("Can't check %1").arg(shownPath(canonicalizedFilePath(remotePath))), &data,
                            tr("%1 could not be looked for on the server %2.")
                                .arg(shownPath(canonicalizedFilePath(remotePath)), mSettings.host()));
            return false;
        }
        Q_FALLTHROUGH();
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        exists = false;
        if (!sshConnectionGone())
            break;
        Q_FALLTHROUGH();
    default:
        handleCurlError(result, tr("Can't check %1").arg(shownPath(canonicalizedFilePath(remotePath))), &data,
                        tr("%1 could not be looked for on the server %2.")
                            .arg(shownPath(canonicalizedFilePath(remotePath)), mSettings.host()));
        return false;
    }
    clearError();
    setExistingResourceCache(remotePath, exists ? 1 : 0);
    return true;
}

// The cause of a failure of libcurl's in a sentence, after the operation that failed.
QString FTPCurl::failureSentence(const QString &failure) const
{
    const QString host = mSettings.host();
    if (!mWriteRefusal.isEmpty())
        return mWriteRefusal;
    if (isCurrentError(CERTIFICATE_NOT_TRUSTED))
        return certificateFailureText();
    // Once logged in, an operation that meets a server it cannot reach any more (libcurl makes
    // a new connection when the one it kept has gone) names its path first; the login's own
    // failure is about the server alone.
    const QString operation = mInitialised && !failure.isEmpty() ? failure + QLatin1Char(' ') : QString();
    if (isCurrentError(CURLE_COULDNT_CONNECT))
        return operation
               + tr("No server answers at %1 on port %2: check the server's address and port, and that the server "
                    "runs.")
                     .arg(host)
                     .arg(mSettings.port());
    if (isCurrentError(CURLE_COULDNT_RESOLVE_HOST))
        return operation
               + tr("The server name %1 cannot be found: check it, and that this computer is connected to the "
                    "Internet.")
                     .arg(host);
    if (isLoginRefused())
        return operation + loginRefusedText(host);
    QString cause;
    if (isCurrentError(CURLE_OPERATION_TIMEDOUT))
        cause = tr("The server stopped answering: try again later, or ask your host whether the server works.");
    else if (isTransientError())
        cause = tr("The connection to the server was lost: try again later.");
    else if (isCurrentError(CURLE_REMOTE_ACCESS_DENIED))
        cause = tr("The server refused access: check the folder in the settings, and that your user may write "
                   "there.");
    else if (isCurrentError(CURLE_REMOTE_FILE_NOT_FOUND))
        cause = tr("The server holds nothing at that place.");
    else
        cause = tr("The server refused it: its answer is in the log.");
    return failure.isEmpty() ? cause : failure + QLatin1Char(' ') + cause;
}

void FTPCurl::restateFailure(const QString &failure)
{
    // Only a failure of libcurl's, whose sentence is ours to make.
    if (mFailureText.isEmpty() || !hasErrorSelfError() || !(error() == mFailureCode) || isCurrentError(INTERRUPTED))
        return;
    mFailureText = failureSentence(failure);
}

QString FTPCurl::failureText() const
{
    if (!error().isValid() || isCurrentError(INTERRUPTED))
        return QString();
    if (!mFailureText.isEmpty() && hasErrorSelfError() && error() == mFailureCode)
        return mFailureText;
    // Raised with a sentence of ours.
    if (isCurrentError(HOST_KEY_CHANGED) || isCurrentError(HOST_KEY_NOT_CONFIRMED) || isCurrentError(CERTIFICATE_CHANGED)
        || isCurrentError(CERTIFICATE_NOT_TRUSTED) || isCurrentError(NOT_A_FILE) || isCurrentError(LOCAL_FILE_ERROR))
        return errorMessage();
    if (isCurrentError(FUNC_PARAM_ERROR))
        return tr("A path given to the server %1 was refused before it was sent: the log holds it.").arg(mSettings.host());
    return tr("The transfer with the server %1 failed: the log holds the details.").arg(mSettings.host());
}

bool FTPCurl::isLoginRefused() const
{
    // A login cut before the server answered is a dropped connection, not a refusal.
    return isCurrentError(CURLE_LOGIN_DENIED) && !isTransientError();
}

QString FTPCurl::loginRefusedText(const QString &host)
{
    return tr("The server %1 refused the user name or the password: check them in the connection settings.")
        .arg(host);
}

bool FTPCurl::isTransientError() const
{
    if (mWriteRefused)
        return false;
    if (mConnectionCut != CURLE_OK && isCurrentError(CURLcode(mConnectionCut)))
        return true;
    static const CURLcode transient[] = {
        CURLE_COULDNT_CONNECT,       CURLE_WEIRD_SERVER_REPLY,   CURLE_FTP_ACCEPT_FAILED,
        CURLE_FTP_ACCEPT_TIMEOUT,    CURLE_FTP_WEIRD_PASV_REPLY, CURLE_FTP_WEIRD_227_FORMAT,
        CURLE_FTP_CANT_GET_HOST,     CURLE_PARTIAL_FILE,         CURLE_OPERATION_TIMEDOUT,
        CURLE_FTP_PORT_FAILED,       CURLE_SSL_CONNECT_ERROR,    CURLE_GOT_NOTHING,
        CURLE_SEND_ERROR,            CURLE_RECV_ERROR,           CURLE_SSH,
        CURLE_AGAIN,
    };
    for (const CURLcode code : transient) {
        if (isCurrentError(code))
            return true;
    }
    return false;
}

int FTPCurl::existingResourceCacheValue(const QString &remotePath) const
{
    return mExistingResourceCache.value(canonicalizedFilePath(withoutFinalSlash(remotePath)), -1);
}

void FTPCurl::setExistingResourceCache(const QString &remotePath, int value)
{
    mExistingResourceCache.insert(canonicalizedFilePath(withoutFinalSlash(remotePath)), value);
}
