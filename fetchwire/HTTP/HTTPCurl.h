#pragma once

#include "fetchwire/fetchwire_global.h"
#include "fetchwire/Frame/TransferErrorable.h"
#include "zarncommon/Threads/Threadable.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

class QIODevice;

// Blocking HTTP and HTTPS client over libcurl, one request at a time. A request run inside a
// worker Thread (setThreadForInterrupt, or Thread::addThreadableChild) aborts soon after that
// thread is asked to stop. Every failed request returns false with a current error.
class FETCHWIRE_EXPORT HTTPCurl : public Threadable, public TransferErrorable
{
    Q_OBJECT

public:
    enum Error {
        EMPTY_URL = 0,
        CURL_INIT_PROBLEM = 1,
        GET_CANT_WRITE_DEVICE = 2,
        NOT_FOUND_4XX = 3,
        SERVER_ERROR_5XX = 4,
        DOWNLOAD_LIMIT_REACHED = 5
    };

    static const QString HTTPCURL_KEY_BOOL_RESULT_AS_BINARY;
    static const QByteArray SEPARATOR_BINARY;

    explicit HTTPCurl(QObject *parent = nullptr);
    ~HTTPCurl() override;

    bool getData(const QString &url, QByteArray &data);
    // The file is replaced only when the whole download succeeded; otherwise it is left as
    // it was and nothing is left beside it.
    [[nodiscard]] bool getFile(const QString &url, const QString &localPath);
    bool postForm(const QString &url, const QJsonObject &json);
    bool postForm(const QString &url, const QJsonObject &json, const QByteArray &fileData,
                  bool binaryResult);
    // Asks for the headers only, following redirections; http and https only (an address
    // without scheme is taken for http). The text is left untouched.
    bool testURLResponse(const QString &url, QString *text = nullptr);

    int HTTPResponseCode() const;
    const QByteArray &response() const;
    const QByteArray &binaryResponse() const;
    bool isBinaryMode() const;
    QJsonDocument lastJsonSent() const;
    QString redirectedURL() const;
    bool wasRedirected() const;

    // 0 or below: no limit.
    void setLimitDownload(qint64 bytes);
    // 0 or below: no time-out.
    void setTimeOut(int seconds);
    // Time allowed to connect; 0 or below: libcurl's default.
    void setConnectTimeOut(int seconds);
    // The last request ran out of time (connecting or in total).
    bool hasTimedOut() const;
    void setUserAgent(const QString &userAgent);
    void setUserAgentExtension(const QString &extension);

    // The folder of the cookie file shared by every client; the application settings folder
    // unless set.
    static void setCookiepath(const QString &folder);
    static QString cookieFilePath();
    [[nodiscard]] static bool clearLocalSessionCookie();
    static bool isDistantUrl(const QString &url);

    // A certificate authority file (PEM) that libcurl verifies servers against instead of
    // its default bundle (tests name their own authority). Empty: the default. Peer and host
    // verification are never switched off.
    static void setCertificateAuthorityFile(const QString &path);
    static QString certificateAuthorityFile();

signals:
    void progress(double percent);
    void progressUpload(double percent);

protected:
    // Hooks of enciphering subclasses: the data of a form post on its way out (the JSON part
    // when isJson, else the attached file) and the answer on its way in.
    virtual QByteArray &preProcess(QByteArray &data, bool isJson);
    virtual bool postProcess(QByteArray &response);

    bool checkUrl(const QString &url);
    void clear();
    // Raises the error of a libcurl result (a CURLcode value).
    void handleCurlErrorCode(int curlCode);
    void raiseErrorDownloadLimit(qint64 limit);

private:
    class Request;

    // Leaves the device open: the caller closes, commits or discards it.
    [[nodiscard]] bool getDataRaw(const QString &url, QIODevice &device);
    bool postFormRaw(Request &request, const QString &url);
    bool fillFormStruct(Request &request, const QByteArray &fileData, const QJsonObject &json);
    void formatBinaryResponse();
    void finishRequest(Request &request, const QString &url, int curlResult);
    void checkRedirection(Request &request, const QString &url);
    bool withinDownloadLimit(qint64 total);
    int onProgress(qint64 downloadTotal, qint64 downloaded, qint64 uploadTotal,
                   qint64 uploaded);

    QByteArray mResponse;
    QByteArray mBinaryResponse;
    bool mBinaryMode = false;
    int mResponseCode = 0;
    int mTimeOut = -1;
    int mConnectTimeOut = -1;
    bool mWasRedirected = false;
    QString mRedirectedURL;
    QJsonDocument mLastJsonSent;
    QString mUserAgentHeader;
    QString mUserAgent;
    QString mUserAgentExtension;
    qint64 mLimitDownload = -1;
};
