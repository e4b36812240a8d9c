#pragma once

#include "Hostkit/hostkit_global.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "zarncommon/Threads/Threadable.h"

#include <QString>

class FTPCurl;

// Tests a publication server the way a publication uses it: logs in, uploads a small PHP probe
// into the site's folder, fetches it at the site's public address and removes it again. The
// tests of the configuration run in order; each needs the ones before it, so the first failure
// ends the run.
class HOSTKIT_EXPORT ServerTester : public Threadable
{
    Q_OBJECT

public:
    ServerTester(const ServerSettings &settings, const ServerTesterConfig &config);
    ~ServerTester() override;

    // The codes that passed; 0 when a mandatory test failed (or was interrupted).
    int runTest();

    // Every configured test passed.
    bool isGlobalSuccess() const { return mGlobalSuccess; }
    ServerTesterConfig::TestCodeError lastError() const { return mError; }
    // The custom message of the error when the configuration gives one, else the tester's own;
    // a connection refused for the server's key or certificate, or for the login, says so.
    QString errorMessage() const;
    // What the transfer reported in its own words, for the log.
    QString errorDetail() const { return mErrorDetail; }
    // The connection was refused because the server's key or certificate was not trusted when
    // asked: that answer was the user's, so nothing should ask it again at once.
    bool trustRefused() const { return mTrustRefused; }
    // The probe's file name on the server during the last run.
    QString probeFileName() const { return mProbeName; }

    static QString defaultErrorMessage(ServerTesterConfig::TestCodeError code);

signals:
    void infos(const QString &text);

private:
    bool testConnection(FTPCurl &ftp);
    [[nodiscard]] bool testWriteFiles(FTPCurl &ftp);
    bool testHttpAccess();
    bool testPhp();
    [[nodiscard]] bool removeProbe(FTPCurl &ftp);
    bool fetchProbe();
    // Sentence is shown with the test's headline; detail, the transfer's own words, is logged.
    bool fail(ServerTesterConfig::TestCodeError code, const QString &sentence, const QString &detail);
    QString headline(ServerTesterConfig::TestCodeError code) const;
    QString probeUrl() const;

    ServerSettings mSettings;
    ServerTesterConfig mConfig;
    ServerTesterConfig::TestCodeError mError = ServerTesterConfig::NoError;
    QString mErrorDetail;
    // Why the connection failed, in a sentence, when the server's key or certificate was not
    // trusted or the login was refused.
    QString mConnectionFailure;
    // What the transfer said of the first failure of another test, in a sentence.
    QString mFailureSentence;
    QString mProbeName;
    QString mProbeToken;
    bool mProbeUploaded = false;
    bool mProbeFetched = false;
    int mHttpCode = 0;
    QByteArray mProbeAnswer;
    bool mGlobalSuccess = false;
    bool mTrustRefused = false;
};
