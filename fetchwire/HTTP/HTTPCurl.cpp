/*
 * Runs GET, multipart POST and URL test requests through libcurl, each on a handle owned by a
 * local Request. Its start() clears the last results, options are set, curl_easy_perform runs, and
 * finishRequest reads the status and redirection while the handle still exists. During the
 * perform, libcurl calls back to store bytes, report progress and stop at the download limit or on
 * interruption. Results, errors and limits belong to one client, while the cookie store, cookie
 * folder and certificate file are shared by the process behind mutexes.
 */
#include "HTTPCurl.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>

#include <mutex>

const QString HTTPCurl::HTTPCURL_KEY_BOOL_RESULT_AS_BINARY = QStringLiteral("part_result_as_binary");
const QByteArray HTTPCurl::SEPARATOR_BINARY = QByteArrayLiteral("##SEPARATOR##");

namespace {

// A non-zero return from the progress callback makes curl_easy_perform end with
// CURLE_ABORTED_BY_CALLBACK.
const int ABORT_TRANSFER = 42;

QString defaultUserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                          "(KHTML, like Gecko) Chrome/58.0.3029.110 Safari/537.36");
}

QString fileNameKey()
{
    return QStringLiteral("#file_name#");
}

// Settings shared by every client of the process.
struct SharedSettings
{
    // Guards the strings below. It is released before the cookie lock is taken, so the two are not
    // held together.
    std::mutex mutex;
    QString cookieFolder;
    // The cookie file whose content is already in the shared cookie store.
    QString cookiesLoadedFrom;
    QString certificateAuthorityFile;
};

SharedSettings &sharedSettings()
{
    // C++ makes the first call's construction thread-safe, so clients of several threads may
    // arrive here at once.
    static SharedSettings settings;
    return settings;
}

QString cookieFilePathIn(const QString &folder)
{
    // "/a" and "/a/" must give the same text, because cookiesLoadedFrom is compared with this path
    // to decide whether to load the file.
    const QString base = folder.isEmpty() ? ApplicationUtils::pathApplicationSettings() : folder;
    if (base.endsWith(QLatin1Char('/')))
        return base + QStringLiteral("eikooc.txt");
    return base + QStringLiteral("/eikooc.txt");
}

// Every client's handle shares one in-memory cookie store (libcurl's share interface).
// libcurl reads the cookie file into it and writes it back while holding the cookie lock,
// so the clients of several threads neither interleave their writes nor lose each other's
// cookies. The lock also guards what this file does to the cookie file itself.
class CookieStore
{
public:
    static CookieStore &instance()
    {
        // Never freed: it must outlive every handle, and libcurl is cleaned up by the
        // initialiser before static objects are destroyed.
        static CookieStore *store = new CookieStore;
        return *store;
    }

    CURLSH *share() const { return mShare; }
    // The same mutex libcurl takes through lock(). It is not recursive, so code holding it must
    // not call libcurl on a handle that uses the share.
    std::mutex &cookieLock() { return mLocks[CURL_LOCK_DATA_COOKIE]; }

    // Forgets the cookies held in memory; writes nothing.
    void eraseAll()
    {
        // The store can be reached only through a handle, so a short-lived one joins the share to
        // empty it. libcurl takes the cookie lock meanwhile: the caller must not hold it.
        CURL *handle = curl_easy_init();
        if (!handle)
            return;
        curl_easy_setopt(handle, CURLOPT_SHARE, mShare);
        curl_easy_setopt(handle, CURLOPT_COOKIELIST, "ALL");
        curl_easy_cleanup(handle);
    }

    // Creates the file readable by the user only before libcurl writes into it: libcurl
    // keeps the mode of a file it replaces.
    void makePrivate(const QString &path)
    {
        const std::lock_guard<std::mutex> locker(cookieLock());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Opening for writing would empty the file, so only a missing one is opened; existing
        // cookies stay.
        if (!file.exists() && !file.open(QIODevice::WriteOnly))
            return;
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // False when there was no file to remove.
    bool remove(const QString &path)
    {
        const std::lock_guard<std::mutex> locker(cookieLock());
        return QFile::remove(path);
    }

private:
    CookieStore()
        : mShare(curl_share_init())
    {
        // The callbacks are static, so they get the store back as their last argument, set by
        // CURLSHOPT_USERDATA. Only cookies are shared; connections stay with each handle.
        curl_share_setopt(mShare, CURLSHOPT_LOCKFUNC, &CookieStore::lock);
        curl_share_setopt(mShare, CURLSHOPT_UNLOCKFUNC, &CookieStore::unlock);
        curl_share_setopt(mShare, CURLSHOPT_USERDATA, this);
        curl_share_setopt(mShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }

    static void lock(CURL *, curl_lock_data data, curl_lock_access, void *store)
    {
        // The requested access kind is ignored: readers lock each other out as well.
        static_cast<CookieStore *>(store)->mLocks[data].lock();
    }

    static void unlock(CURL *, curl_lock_data data, void *store)
    {
        static_cast<CookieStore *>(store)->mLocks[data].unlock();
    }

    CURLSH *mShare = nullptr;
    // One lock per kind of shared data: libcurl may hold the share's own lock while it
    // takes the cookie lock.
    std::mutex mLocks[CURL_LOCK_DATA_LAST];
};

} // namespace

// libcurl state of one request; released when the request ends.
class HTTPCurl::Request
{
public:
    explicit Request(HTTPCurl &client)
        : mClient(client)
    {
    }

    ~Request()
    {
        // The handle goes first because it still points to the headers and the form, which libcurl
        // does not copy. Both later calls accept null, for a request that ended before creating
        // them.
        if (handle) {
            // Writes the cookie file when the request used it.
            curl_easy_cleanup(handle);
            // Done again after the cleanup, which may have created the file anew if it was removed
            // during the request. The path is empty when the request ended before its cookie
            // options were set.
            if (!mCookieFile.isEmpty())
                CookieStore::instance().makePrivate(mCookieFile);
        }
        curl_slist_free_all(headers);
        curl_mime_free(mime);
    }

    Q_DISABLE_COPY(Request)

    bool start(const QString &url)
    {
        // Cleared first so that even a refused URL leaves no trace of the previous request.
        mClient.clear();
        if (!mClient.checkUrl(url))
            return false;
        handle = curl_easy_init();
        if (handle)
            return true;
        mClient.raiseError(CURL_INIT_PROBLEM, QStringLiteral("CURL_INIT_PROBLEM"));
        return false;
    }

    void setCommonOptions()
    {
        emit mClient.progress(0);
        // Makes a status of 400 or more fail the transfer with CURLE_HTTP_RETURNED_ERROR, the code
        // handleCurlErrorCode looks for.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        // Without this libcurl does not call transferInfo, and neither an interruption nor the
        // announced length would stop a transfer.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Request::transferInfo);
        setCookieOptions();
        // Zero or a negative value leaves libcurl's default. This limit covers the whole transfer,
        // the next one the connection phase alone.
        if (mClient.mTimeOut > 0)
            curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(mClient.mTimeOut));
        if (mClient.mConnectTimeOut > 0)
            curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(mClient.mConnectTimeOut));
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        // Keeps libcurl from using signals for its time-outs, which would disturb the other
        // threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // An aborted or timed-out request does not wait for a name lookup that hangs (a dead
        // DNS server): otherwise the thread, and the program quitting, wait for its own time-out.
        curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
        setTlsOptions();
        setHeaders();
    }

    static size_t writeToDevice(char *data, size_t size, size_t count, void *user)
    {
        Request *request = static_cast<Request *>(user);
        const size_t bytes = size * count;
        // A return other than the byte count makes libcurl stop with a write error. The limit
        // error is already current by then and is the one kept.
        if (!request->acceptReceived(bytes))
            return 0;
        if (!request->device)
            return bytes;
        const qint64 written = request->device->write(data, qint64(bytes));
        // A failed write gives -1, which must not be cast to a huge size_t. A short write also
        // stops the transfer.
        return written < 0 ? 0 : size_t(written);
    }

    static size_t appendToResponse(char *data, size_t size, size_t count, void *user)
    {
        Request *request = static_cast<Request *>(user);
        const size_t bytes = size * count;
        if (!request->acceptReceived(bytes))
            return 0;
        request->mClient.mResponse.append(data, int(bytes));
        return bytes;
    }

    static size_t discard(char *, size_t size, size_t count, void *)
    {
        // Claims the bytes as taken; returning less would fail the request.
        return size * count;
    }

    CURL *handle = nullptr;
    // libcurl keeps only the pointer, so the list must live as long as the handle uses it.
    curl_slist *headers = nullptr;
    curl_mime *mime = nullptr;
    // Not owned: getDataRaw sets it to its caller's device.
    QIODevice *device = nullptr;

private:
    static int transferInfo(void *user, curl_off_t downloadTotal, curl_off_t downloaded,
                            curl_off_t uploadTotal, curl_off_t uploaded)
    {
        Request *request = static_cast<Request *>(user);
        return request->mClient.onProgress(downloadTotal, downloaded, uploadTotal, uploaded);
    }

    // Counts the body bytes as they arrive: an answer without a length is held to the
    // limit too.
    bool acceptReceived(size_t bytes)
    {
        mReceived += qint64(bytes);
        return mClient.withinDownloadLimit(mReceived);
    }

    void setCookieOptions()
    {
        SharedSettings &settings = sharedSettings();
        bool load = false;
        {
            // Test and mark happen under one lock, so of several requests starting together just
            // one loads the file.
            const std::lock_guard<std::mutex> locker(settings.mutex);
            mCookieFile = cookieFilePathIn(settings.cookieFolder);
            load = settings.cookiesLoadedFrom != mCookieFile;
            settings.cookiesLoadedFrom = mCookieFile;
        }
        CookieStore &store = CookieStore::instance();
        store.makePrivate(mCookieFile);
        curl_easy_setopt(handle, CURLOPT_SHARE, store.share());
        // libcurl copies string options, so this local array may go when the method returns.
        const QByteArray path = mCookieFile.toUtf8();
        // Read once into the shared store: reading it again would put back values that
        // a running request has since replaced.
        if (load)
            curl_easy_setopt(handle, CURLOPT_COOKIEFILE, path.constData());
        curl_easy_setopt(handle, CURLOPT_COOKIEJAR, path.constData());
    }

    void setTlsOptions()
    {
        // The first option checks the certificate's chain, the second, at 2, that the certificate
        // names the host asked for.
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        // With an empty path, libcurl's default authorities apply.
        const QString authority = HTTPCurl::certificateAuthorityFile();
        if (!authority.isEmpty())
            curl_easy_setopt(handle, CURLOPT_CAINFO, QFile::encodeName(authority).constData());
    }

    void setHeaders()
    {
        // The agent is sent as a header line of our own: agent "A" with extension "B" gives
        // "User-Agent: A B".
        QString line = QStringLiteral("User-Agent: ");
        line += mClient.mUserAgent.isEmpty() ? defaultUserAgent() : mClient.mUserAgent;
        if (!mClient.mUserAgentExtension.isEmpty())
            line += QLatin1Char(' ') + mClient.mUserAgentExtension;
        mClient.mUserAgentHeader = line;
        // The text is copied into the list, so the temporary may go. The returned pointer is the
        // list's head and has to be stored each time.
        headers = curl_slist_append(headers, line.toUtf8().constData());
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    }

    // A reference: a Request must end before its client, which holds as each is a local of a
    // client's method.
    HTTPCurl &mClient;
    qint64 mReceived = 0;
    // Kept from the start of the request, so the destructor treats the same file even if
    // setCookiepath has changed the folder since.
    QString mCookieFile;
};

HTTPCurl::HTTPCurl(QObject *parent)
    : Threadable(parent)
{
    // Logged only; the client is built all the same.
    if (!FetchwireInitializer::initialized())
        SLLOG(LogProgrammingError)
            << "###CURL error : Fetchwire must be initialised when the application starts###";
    registerMessage(NOT_FOUND_4XX, tr("Resource not found"));
    registerMessage(SERVER_ERROR_5XX, tr("Server critical error"));
}

HTTPCurl::~HTTPCurl() = default;

bool HTTPCurl::getData(const QString &url, QByteArray &data)
{
    // The buffer writes straight into the caller's array, so after a failure it may hold part of
    // the body.
    data.clear();
    QBuffer buffer(&data);
    const bool ok = getDataRaw(url, buffer);
    buffer.close();
    return ok;
}

bool HTTPCurl::getFile(const QString &url, const QString &localPath)
{
    // Written beside the destination and renamed over it on success; discarded otherwise.
    WholeSaveFile file(localPath);
    if (!getDataRaw(url, file))
        return false;
    // The download can succeed and this step still fail, for instance when the file cannot be
    // renamed; the caller then gets false and a device error.
    if (FileUtils::commitSaveFile(file))
        return true;
    raiseError(GET_CANT_WRITE_DEVICE, QStringLiteral("GET_CANT_WRITE_DEVICE"));
    return false;
}

bool HTTPCurl::postForm(const QString &url, const QJsonObject &json)
{
    return postForm(url, json, QByteArray(), false);
}

bool HTTPCurl::postForm(const QString &url, const QJsonObject &json, const QByteArray &fileData,
                        bool binaryResult)
{
    // Set before the form is filled: fillFormStruct reads it to decide whether to ask for a binary
    // answer.
    mBinaryMode = binaryResult;
    // preProcess takes a reference it is free to change, so it works on a copy and the caller's
    // bytes stay as they were.
    QByteArray file = fileData;
    preProcess(file, false);
    // clear() leaves this alone, so it holds the last JSON given, even for a refused URL.
    mLastJsonSent = QJsonDocument(json);

    Request request(*this);
    if (!request.start(url))
        return false;
    if (!fillFormStruct(request, file, json))
        return false;
    if (!postFormRaw(request, url))
        return false;
    if (mBinaryMode)
        formatBinaryResponse();
    return true;
}

bool HTTPCurl::testURLResponse(const QString &url, QString *text)
{
    Q_UNUSED(text)
    Request request(*this);
    if (!request.start(url))
        return false;
    curl_easy_setopt(request.handle, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(request.handle, CURLOPT_WRITEFUNCTION, &Request::discard);
    // With the two options here the request asks for headers alone, which go to discard; the page
    // itself is not transferred.
    curl_easy_setopt(request.handle, CURLOPT_HEADER, 1L);
    curl_easy_setopt(request.handle, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(request.handle, CURLOPT_FOLLOWLOCATION, 1L);
    // The URLs tested come from sites' pages: nothing but a web request may leave, neither
    // for the URL nor for a redirection (file:, gopher:, dict: would reach local services).
    curl_easy_setopt(request.handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(request.handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A URL without a scheme, such as "example.org", is tried as http.
    curl_easy_setopt(request.handle, CURLOPT_DEFAULT_PROTOCOL, "http");
    request.setCommonOptions();
    const CURLcode result = curl_easy_perform(request.handle);
    finishRequest(request, url, result);
    return result == CURLE_OK;
}

int HTTPCurl::HTTPResponseCode() const
{
    return mResponseCode;
}

// Refers to the client's own buffer, which the next request clears; copy it to keep it.
const QByteArray &HTTPCurl::response() const
{
    return mResponse;
}

const QByteArray &HTTPCurl::binaryResponse() const
{
    return mBinaryResponse;
}

bool HTTPCurl::isBinaryMode() const
{
    return mBinaryMode;
}

QJsonDocument HTTPCurl::lastJsonSent() const
{
    return mLastJsonSent;
}

QString HTTPCurl::redirectedURL() const
{
    return mRedirectedURL;
}

bool HTTPCurl::wasRedirected() const
{
    return mWasRedirected;
}

// Zero or less means no limit.
void HTTPCurl::setLimitDownload(qint64 bytes)
{
    mLimitDownload = bytes;
}

void HTTPCurl::setTimeOut(int seconds)
{
    mTimeOut = seconds;
}

void HTTPCurl::setConnectTimeOut(int seconds)
{
    mConnectTimeOut = seconds;
}

// True for both the total and the connection time-out, until the next request clears the error.
bool HTTPCurl::hasTimedOut() const
{
    return isCurrentError(CURLE_OPERATION_TIMEDOUT);
}

void HTTPCurl::setUserAgent(const QString &userAgent)
{
    mUserAgent = userAgent;
}

void HTTPCurl::setUserAgentExtension(const QString &extension)
{
    mUserAgentExtension = extension;
}

void HTTPCurl::setCookiepath(const QString &folder)
{
    SharedSettings &settings = sharedSettings();
    {
        const std::lock_guard<std::mutex> locker(settings.mutex);
        settings.cookieFolder = folder;
        // Cleared so that the next request loads the new folder's file into the emptied store.
        settings.cookiesLoadedFrom.clear();
    }
    // The cookies of the former file must not be written into the new one.
    CookieStore::instance().eraseAll();
    QDir().mkpath(folder);
}

QString HTTPCurl::cookieFilePath()
{
    SharedSettings &settings = sharedSettings();
    const std::lock_guard<std::mutex> locker(settings.mutex);
    return cookieFilePathIn(settings.cookieFolder);
}

bool HTTPCurl::clearLocalSessionCookie()
{
    SharedSettings &settings = sharedSettings();
    QString path;
    {
        const std::lock_guard<std::mutex> locker(settings.mutex);
        path = cookieFilePathIn(settings.cookieFolder);
        // The store is emptied below: it then matches the missing file.
        settings.cookiesLoadedFrom = path;
    }
    CookieStore &store = CookieStore::instance();
    // Emptied before the file goes: a request ending in between then has none of the old cookies
    // to write back.
    store.eraseAll();
    return store.remove(path);
}

bool HTTPCurl::isDistantUrl(const QString &url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void HTTPCurl::setCertificateAuthorityFile(const QString &path)
{
    SharedSettings &settings = sharedSettings();
    const std::lock_guard<std::mutex> locker(settings.mutex);
    settings.certificateAuthorityFile = path;
}

QString HTTPCurl::certificateAuthorityFile()
{
    SharedSettings &settings = sharedSettings();
    const std::lock_guard<std::mutex> locker(settings.mutex);
    return settings.certificateAuthorityFile;
}

QByteArray &HTTPCurl::preProcess(QByteArray &data, bool isJson)
{
    // Called twice per form, with false for the file's bytes and true for the JSON text. Here both
    // pass unchanged.
    Q_UNUSED(isJson)
    return data;
}

bool HTTPCurl::postProcess(QByteArray &response)
{
    // Runs only after a successful transfer, and its result decides that of postForm.
    Q_UNUSED(response)
    return true;
}

bool HTTPCurl::checkUrl(const QString &url)
{
    if (!url.isEmpty())
        return true;
    raiseError(EMPTY_URL, QStringLiteral("EMPTY_URL"));
    return false;
}

void HTTPCurl::clear()
{
    mResponse.clear();
    mBinaryResponse.clear();
    mResponseCode = 0;
    mWasRedirected = false;
    mRedirectedURL.clear();
    // Needed before each request: the first error raised stays current, so an old one would hide
    // the new one.
    clearError();
}

void HTTPCurl::handleCurlErrorCode(int curlCode)
{
    // Relies on mResponseCode, which finishRequest sets just before: 404 becomes NOT_FOUND_4XX,
    // 503 SERVER_ERROR_5XX.
    if (curlCode == CURLE_HTTP_RETURNED_ERROR) {
        if (mResponseCode >= 400 && mResponseCode <= 499)
            raiseError(NOT_FOUND_4XX, QStringLiteral("NOT_FOUND_4XX"), tr("Resource not found"));
        else if (mResponseCode >= 500 && mResponseCode <= 599)
            raiseError(SERVER_ERROR_5XX, QStringLiteral("SERVER_ERROR_5XX"),
                       tr("Server critical error"));
        return;
    }
    const CURLcode code = static_cast<CURLcode>(curlCode);
    // libcurl's text is the same for every client: it may stand in the shared table.
    const QString message = QString::fromUtf8(curl_easy_strerror(code));
    registerMessage(code, message);
    raiseError(code, QStringLiteral("curlCode"), message);
}

void HTTPCurl::raiseErrorDownloadLimit(qint64 limit)
{
    raiseError(DOWNLOAD_LIMIT_REACHED, QStringLiteral("DOWNLOAD_LIMIT_REACHED"),
               tr("Download limit reached %1").arg(FileUtils::fileSizeToString(limit)));
}

bool HTTPCurl::getDataRaw(const QString &url, QIODevice &device)
{
    Request request(*this);
    if (!request.start(url))
        return false;
    // Opened only after start() has accepted the URL, so a refused one does not touch the
    // destination.
    if (!device.open(QIODevice::WriteOnly)) {
        raiseError(GET_CANT_WRITE_DEVICE, QStringLiteral("GET_CANT_WRITE_DEVICE"));
        return false;
    }
    request.device = &device;
    curl_easy_setopt(request.handle, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(request.handle, CURLOPT_WRITEFUNCTION, &Request::writeToDevice);
    curl_easy_setopt(request.handle, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(request.handle, CURLOPT_FOLLOWLOCATION, 1L);
    request.setCommonOptions();
    const CURLcode result = curl_easy_perform(request.handle);
    finishRequest(request, url, result);
    return result == CURLE_OK;
}

bool HTTPCurl::postFormRaw(Request &request, const QString &url)
{
    curl_easy_setopt(request.handle, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(request.handle, CURLOPT_WRITEFUNCTION, &Request::appendToResponse);
    curl_easy_setopt(request.handle, CURLOPT_WRITEDATA, &request);
    // This also turns the request into a POST. The form stays owned by the Request and must last
    // until the transfer ends.
    curl_easy_setopt(request.handle, CURLOPT_MIMEPOST, request.mime);
    request.setCommonOptions();
    const CURLcode result = curl_easy_perform(request.handle);
    finishRequest(request, url, result);
    if (result != CURLE_OK)
        return false;
    return postProcess(mResponse);
}

bool HTTPCurl::fillFormStruct(Request &request, const QByteArray &fileData, const QJsonObject &json)
{
    request.mime = curl_mime_init(request.handle);
    // Each step runs only if the one before succeeded, and the first failure becomes the current
    // error. libcurl copies the name, content and file name, so temporaries may be passed.
    const auto addPart = [this, &request](const char *name, const QByteArray &content,
                                          const QString &fileName = QString()) {
        curl_mimepart *part = curl_mime_addpart(request.mime);
        CURLcode result = part ? curl_mime_name(part, name) : CURLE_OUT_OF_MEMORY;
        if (result == CURLE_OK)
            result = curl_mime_data(part, content.constData(), size_t(content.size()));
        if (result == CURLE_OK && !fileName.isEmpty())
            result = curl_mime_filename(part, fileName.toUtf8().constData());
        if (result == CURLE_OK)
            return true;
        raiseError(result, QStringLiteral("codeRet"));
        return false;
    };
    if (!request.mime) {
        raiseError(CURLE_OUT_OF_MEMORY, QStringLiteral("codeRet"));
        return false;
    }

    // Without file content the form has no "sendfile" part at all.
    if (!fileData.isEmpty()) {
        // The name may come from the JSON itself; that key is still sent with the rest in
        // "data_json".
        const QString fileName = json.contains(fileNameKey())
                                     ? json.value(fileNameKey()).toString()
                                     : QStringLiteral("uploadedFile");
        if (!addPart("sendfile", fileData, fileName))
            return false;
    }
    QByteArray jsonBytes = QJsonDocument(json).toJson(QJsonDocument::Indented);
    if (!addPart("data_json", preProcess(jsonBytes, true)))
        return false;
    // Asks for an answer in two pieces, which formatBinaryResponse takes apart.
    if (mBinaryMode && !addPart("part_result_as_binary", QByteArrayLiteral("1")))
        return false;
    return addPart("submit", QByteArrayLiteral("send"));
}

void HTTPCurl::formatBinaryResponse()
{
    // The first separator splits the answer. For "ok##SEPARATOR##XY" it is found at 2 and is 13
    // bytes long, so the binary part starts at 15: "XY" goes to mBinaryResponse and "ok" stays.
    // Without a separator the response is left whole.
    const int at = mResponse.indexOf(SEPARATOR_BINARY);
    if (at < 0)
        return;
    const int binaryStart = at + SEPARATOR_BINARY.size();
    // Copied out before the truncation below drops these bytes. A separator at the very end leaves
    // the binary part empty.
    if (binaryStart < mResponse.size())
        mBinaryResponse = mResponse.mid(binaryStart);
    mResponse.truncate(at);
}

void HTTPCurl::finishRequest(Request &request, const QString &url, int curlResult)
{
    long code = 0;
    // The code stays 0 when no answer came. It is stored before the error handling, which reads
    // it.
    curl_easy_getinfo(request.handle, CURLINFO_RESPONSE_CODE, &code);
    mResponseCode = int(code);
    checkRedirection(request, url);
    // The limit error was raised during the transfer; libcurl only reports the abort.
    if (curlResult != CURLE_OK && !isCurrentError(DOWNLOAD_LIMIT_REACHED))
        handleCurlErrorCode(curlResult);
}

void HTTPCurl::checkRedirection(Request &request, const QString &url)
{
    char *effective = nullptr;
    curl_easy_getinfo(request.handle, CURLINFO_EFFECTIVE_URL, &effective);
    // The text belongs to the handle, so it is copied while the handle still exists.
    const QString effectiveUrl = QString::fromUtf8(effective);
    QString requested = url.toLower();
    if (!requested.startsWith(QLatin1String("http")))
        requested.prepend(QStringLiteral("http://"));
    if (requested == effectiveUrl.toLower()) {
        mWasRedirected = false;
        mRedirectedURL.clear();
        return;
    }
    mWasRedirected = true;
    mRedirectedURL = effectiveUrl;
}

bool HTTPCurl::withinDownloadLimit(qint64 total)
{
    // The limit itself is allowed: with 1000, a total of 1000 passes and 1001 stops the transfer.
    if (mLimitDownload <= 0 || total <= mLimitDownload)
        return true;
    // Both the write and the progress callbacks come here, so the error may already be current.
    if (!isCurrentError(DOWNLOAD_LIMIT_REACHED))
        raiseErrorDownloadLimit(mLimitDownload);
    return false;
}

int HTTPCurl::onProgress(qint64 downloadTotal, qint64 downloaded, qint64 uploadTotal,
                         qint64 uploaded)
{
    // The announced length counts too, so a body that is too long can be refused before it has
    // arrived. It is 0 while unknown, and the received bytes then decide.
    if (!withinDownloadLimit(qMax(downloadTotal, downloaded)))
        return ABORT_TRANSFER;
    // Both bars go back to 0, and finishRequest then raises libcurl's abort code as the error.
    if (isInterruptionRequested()) {
        emit progress(0);
        emit progressUpload(0);
        return ABORT_TRANSFER;
    }
    // The total is 0 while the length is unknown, and dividing by it would make no percentage; 250
    // of 1000 bytes gives 25.
    if (downloadTotal != 0)
        emit progress(double(downloaded) * 100 / double(downloadTotal));
    if (uploadTotal != 0)
        emit progressUpload(double(uploaded) * 100 / double(uploadTotal));
    return 0;
}
