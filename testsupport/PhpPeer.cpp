/*
 * Runs PHP's built-in web server as a child process: start() picks a port and builds the command
 * line, url() makes addresses from that port, and stop() ends the process.
 */
#include "PhpPeer.h"

#include "TestSupport.h"

PhpPeer::~PhpPeer()
{
    stop();
}

bool PhpPeer::start(const QString &documentRoot, QString *why, const QString &logFile, const QStringList &settings)
{
    const QString php = TestSupport::findProgram(QStringLiteral("php"));
    if (php.isEmpty()) {
        *why = QStringLiteral("required program 'php' is not installed (run scripts/setup.sh)");
        return false;
    }
    if (!mSessions.isValid()) {
        *why = QStringLiteral("no scratch folder for php sessions");
        return false;
    }
    // Chosen anew at each start, so addresses made by url() before a restart no longer apply.
    mPort = TestSupport::freePort();
    // QProcess applies the redirection when it launches the program, so it has to be set before
    // startServer().
    if (!logFile.isEmpty())
        mProcess.setStandardOutputFile(logFile);
    QStringList arguments{QStringLiteral("-d"), QStringLiteral("session.save_path=") + mSessions.path()};
    for (const QString &setting : settings)
        arguments << QStringLiteral("-d") << setting;
    arguments << QStringLiteral("-S") << QStringLiteral("127.0.0.1:%1").arg(mPort) << QStringLiteral("-t")
              << documentRoot;
    return TestSupport::startServer(mProcess, php, arguments, mPort, why);
}

void PhpPeer::stop()
{
    TestSupport::stopProcess(mProcess);
}

QString PhpPeer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(mPort) + path;
}
