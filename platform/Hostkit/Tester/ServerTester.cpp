/*
 * Tests a publication server step by step: connect, upload a small PHP probe, read it back over
 * HTTP, and check what PHP printed. runTest drives the steps over one FTPCurl and stops at the
 * first failure. The steps share the probe's name, token and answer, and the flags that say
 * whether it was uploaded and fetched; the HTTP and PHP steps need the upload, so Order must keep
 * its sequence. Failures go through fail, which keeps the first error for errorMessage and
 * announces each one through infos.
 */
#include "ServerTester.h"

#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "platform/log/Log.h"
#include "zarncommon/Threads/Thread.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace {

const ServerTesterConfig::TestCode Order[] = {
    ServerTesterConfig::TestConnection,
    ServerTesterConfig::TestWriteFiles,
    ServerTesterConfig::TestHttpAccess,
    ServerTesterConfig::TestPhp,
};

// testPhp compares only the major number, so 7.0 passes and 5.6 does not.
const int MinimumPhpMajor = 7;

QString tr(const char *text)
{
    return QCoreApplication::translate("ServerTester", text);
}

QString randomToken()
{
    const quint64 value = QRandomGenerator::system()->generate64();
    // Padding keeps the token at 16 digits even for a small value: 255 becomes 14 zeros and ff.
    // The digits are lower case, as the pattern in testPhp expects.
    return QString::number(value, 16).rightJustified(16, QLatin1Char('0'));
}

// Prints one line "SLPROBE:<token>:<php version>:<sessions>:<uploads>". The marker is built
// by PHP, so a server that sends the source back never shows it.
QByteArray probeSource(const QString &token)
{
    return QByteArrayLiteral("<?php\n"
                             "header('Content-Type: text/plain');\n"
                             "$session = function_exists('session_start') ? 1 : 0;\n"
                             "$upload = ini_get('file_uploads') ? 1 : 0;\n"
                             "echo 'SL' . 'PROBE:' . '")
           + token.toLatin1()
           + QByteArrayLiteral("' . ':' . PHP_VERSION . ':' . $session . ':' . $upload . \"\\n\";\n");
}

} // namespace

ServerTester::ServerTester(const ServerSettings &settings, const ServerTesterConfig &config)
    : Threadable(nullptr)
    , mSettings(settings)
    , mConfig(config)
{
}

ServerTester::~ServerTester() = default;

QString ServerTester::defaultErrorMessage(ServerTesterConfig::TestCodeError code)
{
    switch (code) {
    case ServerTesterConfig::NoError:
        return QString();
    case ServerTesterConfig::ErrorConnection:
        return tr("The connection to the server failed: check the host, the port, the user and the password.");
    case ServerTesterConfig::ErrorUnauthorized:
        return tr("The server refused access (401 unauthorized).");
    case ServerTesterConfig::ErrorWriteFiles:
        return tr("A file could not be written into the website folder of the server.");
    case ServerTesterConfig::ErrorHttpAccess:
        return tr("The file written on the server is not reachable at the website adress: check the public URL and the folders.");
    case ServerTesterConfig::ErrorPhpNotActive:
        return tr("PHP is not active on the server.");
    case ServerTesterConfig::ErrorPhpVersion:
        return tr("The PHP version of the server is too old.");
    case ServerTesterConfig::ErrorPhpMail:
        return tr("PHP cannot send e-mails on the server.");
    case ServerTesterConfig::ErrorPhpSession:
        return tr("PHP sessions are not available on the server.");
    case ServerTesterConfig::ErrorCleanUp:
        return tr("The test file could not be removed from the server.");
    case ServerTesterConfig::ErrorPhpUpload:
        return tr("PHP file uploads are disabled on the server.");
    }
    return QString();
}

QString ServerTester::errorMessage() const
{
    // The text built by testConnection goes before a custom message. A custom message, in turn,
    // replaces the default one and also drops the sentence kept by fail.
    if (mError == ServerTesterConfig::ErrorConnection && !mConnectionFailure.isEmpty())
        return mConnectionFailure;
    const QString custom = mConfig.customErrorMessage(mError);
    if (!custom.isEmpty())
        return custom;
    return mFailureSentence.isEmpty() ? defaultErrorMessage(mError)
                                      : defaultErrorMessage(mError) + QLatin1Char(' ') + mFailureSentence;
}

int ServerTester::runTest()
{
    // A second run starts without the first run's error and flags, and its fresh token means that
    // an old probe's answer is not taken for the new one.
    mError = ServerTesterConfig::NoError;
    mErrorDetail.clear();
    mConnectionFailure.clear();
    mFailureSentence.clear();
    mProbeUploaded = false;
    mProbeFetched = false;
    mGlobalSuccess = false;
    mTrustRefused = false;
    mProbeToken = randomToken();
    mProbeName = QStringLiteral("sl_server_test_") + mProbeToken + QStringLiteral(".php");

    // One FTPCurl lives through the whole run, because the upload and the removal of the probe use
    // the connection that testConnection opened.
    FTPCurl ftp;
    addThreadableChild(&ftp);
    if (mThread)
        ftp.setThreadForInterrupt(mThread);

    int passed = 0;
    bool failed = false;
    for (const ServerTesterConfig::TestCode test : Order) {
        if (!mConfig.testCodes().testFlag(test))
            continue;
        bool ok = false;
        switch (test) {
        case ServerTesterConfig::TestConnection:
            ok = testConnection(ftp);
            break;
        case ServerTesterConfig::TestWriteFiles:
            ok = testWriteFiles(ftp);
            break;
        case ServerTesterConfig::TestHttpAccess:
            ok = testHttpAccess();
            break;
        case ServerTesterConfig::TestPhp:
            ok = testPhp();
            break;
        default:
            break;
        }
        // An interruption counts as a failure even when the step itself went well, so its bit is
        // not added to passed.
        if (!ok || isInterruptionRequested()) {
            failed = true;
            break;
        }
        passed |= test;
    }

    // The probe never stays on the server, whatever happened after its upload.
    const bool cleanedUp = !mProbeUploaded || removeProbe(ftp);
    // A probe that can't be removed fails the run even when the tests passed, and makes the return
    // value 0 below.
    failed = failed || !cleanedUp;
    ftp.close();

    mGlobalSuccess = !failed && !isInterruptionRequested();
    if (isInterruptionRequested())
        return 0;
    // Passing the mandatory tests is enough for a non-zero result. With mandatory 3, all four
    // tests asked for and PHP failing, passed is 1 | 2 | 4 = 7 and 7 is returned, while
    // mGlobalSuccess is false and infos shows the error.
    const int mandatory = int(mConfig.testCodesMandatory());
    if ((passed & mandatory) != mandatory || !cleanedUp)
        return 0;
    emit infos(mGlobalSuccess ? tr("Server test succeeded") : errorMessage());
    // At least one bit, so that a run without mandatory test still reads as success.
    return passed ? passed : int(ServerTesterConfig::TestConnection);
}

bool ServerTester::testConnection(FTPCurl &ftp)
{
    emit infos(tr("Connecting to %1").arg(mSettings.connexionLabel()));
    if (ftp.initHost(mSettings.ftpSettings()))
        return true;
    const QString host = mSettings.ftpSettings().host();
    // True only when a key was not confirmed or a certificate not trusted; one that has changed is
    // refused with its own text and leaves this false.
    mTrustRefused = ftp.isCurrentError(FTPCurl::HOST_KEY_NOT_CONFIRMED) || ftp.isCurrentError(FTPCurl::CERTIFICATE_NOT_TRUSTED);
    if (ftp.isCurrentError(FTPCurl::HOST_KEY_NOT_CONFIRMED))
        mConnectionFailure = tr("The connection was refused because the key of the SFTP server %1 was not trusted.").arg(host);
    else if (ftp.isCurrentError(FTPCurl::HOST_KEY_CHANGED))
        mConnectionFailure = tr("The identity of the server %1 has changed since the last connection, so the connection "
                           "was refused. This may be an attack on your connection, or the server may have been "
                           "reinstalled: ask your host before you trust its new key.")
                            .arg(host);
    else if (ftp.isCurrentError(FTPCurl::CERTIFICATE_NOT_TRUSTED))
        mConnectionFailure = tr("The connection was refused because the certificate of the FTPS server %1 can't be "
                           "verified and was not trusted.")
                            .arg(host);
    else if (ftp.isCurrentError(FTPCurl::CERTIFICATE_CHANGED))
        mConnectionFailure = tr("The certificate of the server %1 has changed since it was trusted, so the connection "
                           "was refused. This may be an attack on your connection, or the server may have a new "
                           "certificate: ask your host before you trust it.")
                            .arg(host);
    else if (ftp.isLoginRefused())
        mConnectionFailure = FTPCurl::loginRefusedText(host);
    else
        mConnectionFailure = ftp.failureText();
    // The transfer's sentence gives what the server shows now, to compare with what the host says.
    if (ftp.isCurrentError(FTPCurl::HOST_KEY_CHANGED) || ftp.isCurrentError(FTPCurl::CERTIFICATE_CHANGED))
        mConnectionFailure += QLatin1Char('\n') + ftp.failureText();
    // The sentence says it all; the transfer's own words stay in the details.
    return fail(ServerTesterConfig::ErrorConnection, QString(), ftp.errorMessage());
}

bool ServerTester::testWriteFiles(FTPCurl &ftp)
{
    // Connects here if no valid connection is open yet. testConnection has already reported its
    // own failure, so false is returned without a second error.
    if (!ftp.isValid() && !testConnection(ftp))
        return false;
    emit infos(tr("Writing a test file on the server"));
    if (!ftp.putData(probeSource(mProbeToken), mProbeName, true))
        return fail(ServerTesterConfig::ErrorWriteFiles, ftp.failureText(), ftp.errorMessage());
    // From here on runTest has to remove the file, so the flag is set only once the upload has
    // succeeded.
    mProbeUploaded = true;
    return true;
}

QString ServerTester::probeUrl() const
{
    return mSettings.publicFullAdress() + mProbeName;
}

bool ServerTester::fetchProbe()
{
    // When testPhp follows testHttpAccess, the answer has already been read and no second request
    // is sent.
    if (mProbeFetched)
        return true;
    emit infos(tr("Reading the test file at %1").arg(probeUrl()));
    HTTPCurl http;
    if (mThread)
        http.setThreadForInterrupt(mThread);
    const bool ok = http.getData(probeUrl(), mProbeAnswer);
    mHttpCode = http.HTTPResponseCode();
    if (!ok) {
        // 401 has an error code of its own: a server answered but wants a login. Otherwise a code
        // such as 404 is quoted in the sentence, and 0 gives the one saying that no web server
        // answered.
        if (mHttpCode == 401)
            return fail(ServerTesterConfig::ErrorUnauthorized, QString(), http.errorMessage());
        const QString answer = mHttpCode > 0
                                   ? tr("The web server answered %1 at %2.").arg(mHttpCode).arg(probeUrl())
                                   : tr("No web server answered at %1.").arg(probeUrl());
        return fail(ServerTesterConfig::ErrorHttpAccess, answer, http.errorMessage());
    }
    // The answer must come from our probe, run or sent back as text.
    if (!mProbeAnswer.contains(mProbeToken.toLatin1()))
        return fail(ServerTesterConfig::ErrorHttpAccess, tr("Unexpected answer from %1").arg(probeUrl()), QString());
    mProbeFetched = true;
    return true;
}

bool ServerTester::testHttpAccess()
{
    if (!mProbeUploaded)
        return fail(ServerTesterConfig::ErrorHttpAccess, tr("No test file was written"), QString());
    return fetchProbe();
}

bool ServerTester::testPhp()
{
    if (!mProbeUploaded)
        return fail(ServerTesterConfig::ErrorPhpNotActive, tr("No test file was written"), QString());
    if (!fetchProbe())
        return false;
    emit infos(tr("Checking PHP"));
    // In an answer from PHP 8.2.10, groups 2 and 3 take 8 and 2, [^:]* skips .10, and the last two
    // groups take the 1 or 0 for sessions and uploads.
    static const QRegularExpression line(
        QStringLiteral("SLPROBE:([0-9a-f]+):([0-9]+)\\.([0-9]+)[^:]*:([01]):([01])"));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(mProbeAnswer));
    // A server that sends the PHP source back passes fetchProbe, because the token stands whole in
    // the source, but fails here, because the joined marker is missing. HTTP access then counts as
    // passed and only PHP is reported as inactive.
    if (!match.hasMatch() || match.captured(1) != mProbeToken)
        return fail(ServerTesterConfig::ErrorPhpNotActive, QString(), QString());
    if (match.captured(2).toInt() < MinimumPhpMajor)
        return fail(ServerTesterConfig::ErrorPhpVersion,
                    match.captured(2) + QLatin1Char('.') + match.captured(3), QString());
    if (match.captured(4) != QLatin1String("1"))
        return fail(ServerTesterConfig::ErrorPhpSession, QString(), QString());
    if (match.captured(5) != QLatin1String("1"))
        return fail(ServerTesterConfig::ErrorPhpUpload, QString(), QString());
    return true;
}

bool ServerTester::removeProbe(FTPCurl &ftp)
{
    emit infos(tr("Removing the test file"));
    if (!ftp.removeResource(mProbeName)) {
        fail(ServerTesterConfig::ErrorCleanUp, ftp.failureText(), ftp.errorMessage());
        return false;
    }
    mProbeUploaded = false;
    return true;
}

// The result is always false, so a test can report its error and leave in one return statement.
bool ServerTester::fail(ServerTesterConfig::TestCodeError code, const QString &sentence, const QString &detail)
{
    // The first error says why the run failed; a later one is only shown.
    if (mError == ServerTesterConfig::NoError) {
        mError = code;
        mErrorDetail = detail;
        // No sentence is kept for a connection error: its whole text is in mConnectionFailure,
        // which errorMessage looks at first.
        if (code != ServerTesterConfig::ErrorConnection)
            mFailureSentence = sentence;
    }
    if (!detail.isEmpty())
        SLLOG(LogFailure) << QStringLiteral("server test:") << detail;
    emit infos(headline(code)
               + (sentence.isEmpty() ? QString() : QStringLiteral(" (") + sentence + QLatin1Char(')')));
    return false;
}

// Speaks for the code given, not for mError, so a failed removal after a failed test is announced
// as what it is. Custom messages are not used here; they appear through errorMessage alone.
QString ServerTester::headline(ServerTesterConfig::TestCodeError code) const
{
    if (code == ServerTesterConfig::ErrorConnection && !mConnectionFailure.isEmpty())
        return mConnectionFailure;
    return defaultErrorMessage(code);
}
