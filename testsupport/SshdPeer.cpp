/*
 * Runs an sshd that offers the shared test account SFTP only. start() prepares the account, the
 * host key and a configuration file in the work folder, then launches the server. The host key and
 * log methods read files from that same folder, so they need start() to have recorded it. stop()
 * ends the server with its sessions, while dropSessions() kills the sessions and leaves the server
 * listening.
 */
#include "SshdPeer.h"

#include "PeerUser.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/types.h>

SshdPeer::~SshdPeer()
{
    stop();
}

QString SshdPeer::user() const
{
    return PeerUser::name();
}

bool SshdPeer::makeHostKey(QString *why)
{
    const QString key = mWorkFolder + QStringLiteral("/host_ed25519");
    // ssh-keygen asks before it overwrites a key, so the old pair has to go first.
    QFile::remove(key);
    QFile::remove(key + QStringLiteral(".pub"));
    const auto made = TestSupport::run(QStringLiteral("ssh-keygen"),
                                       {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                        QStringLiteral("-N"), QString(), QStringLiteral("-f"), key});
    if (made.exitCode != 0) {
        *why = QStringLiteral("ssh-keygen failed: ") + QString::fromLocal8Bit(made.err);
        return false;
    }
    return true;
}

bool SshdPeer::regenerateHostKey(QString *why)
{
    // start() keeps a key that exists, so this is how a restart in the same folder gets a new host
    // identity.
    return makeHostKey(why);
}

QString SshdPeer::hostKeyLine() const
{
    const QStringList parts = QString::fromUtf8(TestSupport::readFile(mWorkFolder + QStringLiteral("/host_ed25519.pub")))
                                  .simplified().split(QLatin1Char(' '));
    // Drops the trailing comment: "ssh-ed25519 KEY note" becomes "ssh-ed25519 KEY".
    return parts.mid(0, 2).join(QLatin1Char(' '));
}

QString SshdPeer::hostKeySha256() const
{
    const auto listed = TestSupport::run(QStringLiteral("ssh-keygen"),
                                         {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"),
                                          QStringLiteral("-f"), mWorkFolder + QStringLiteral("/host_ed25519.pub")});
    // The listing reads like "256 SHA256:abc note (ED25519)": the second field is "SHA256:abc",
    // and the text after its colon, "abc", is returned.
    const QString fingerprint = QString::fromUtf8(listed.out).section(QLatin1Char(' '), 1, 1);
    return fingerprint.mid(fingerprint.indexOf(QLatin1Char(':')) + 1);
}

bool SshdPeer::start(const QString &workFolder, const QString &loginFolder, const QString &password, QString *why)
{
    const QString sshd = TestSupport::findProgram(QStringLiteral("sshd"));
    if (sshd.isEmpty()) {
        *why = QStringLiteral("sshd is not installed (run scripts/setup.sh)");
        return false;
    }
    // Set before makeHostKey() and logPath(), which build their paths from it.
    mWorkFolder = workFolder;
    mLoginFolder = loginFolder;
    if (!PeerUser::ensure(password, why) || !PeerUser::prepareFolder(loginFolder, why))
        return false;
    if (!QFile::exists(workFolder + QStringLiteral("/host_ed25519")) && !makeHostKey(why))
        return false;
    // Privilege separation needs this folder; the package does not create it until the service runs.
    QDir().mkpath(QStringLiteral("/run/sshd"));

    mPort = TestSupport::freePort();
    // The forced command gives SFTP whatever the client asks to run; -d only sets the folder where
    // the session starts and does not confine it. With no authorized keys file and no PAM, sshd
    // checks the password against the system's own records.
    const QStringList conf = {
        QStringLiteral("ListenAddress 127.0.0.1"),
        QStringLiteral("Port %1").arg(mPort),
        QStringLiteral("HostKey ") + workFolder + QStringLiteral("/host_ed25519"),
        QStringLiteral("PidFile ") + workFolder + QStringLiteral("/sshd.pid"),
        QStringLiteral("AllowUsers ") + PeerUser::name(),
        QStringLiteral("PasswordAuthentication yes"),
        QStringLiteral("KbdInteractiveAuthentication no"),
        QStringLiteral("UsePAM no"),
        QStringLiteral("PermitRootLogin no"),
        QStringLiteral("StrictModes no"),
        QStringLiteral("AuthorizedKeysFile none"),
        QStringLiteral("Subsystem sftp internal-sftp -d ") + loginFolder,
        QStringLiteral("ForceCommand internal-sftp -d ") + loginFolder,
        QStringLiteral("LogLevel VERBOSE"),
    };
    const QString confFile = workFolder + QStringLiteral("/sshd_config");
    TestSupport::writeFile(confFile, conf.join(QLatin1Char('\n')).toUtf8() + '\n');

    // -D keeps sshd in the foreground, so mProcess stays the listening server whose pid
    // dropSessions() uses.
    const QStringList arguments = {QStringLiteral("-D"), QStringLiteral("-E"), logPath(), QStringLiteral("-f"), confFile};
    return TestSupport::startServer(mProcess, sshd, arguments, mPort, why);
}

QString SshdPeer::logPath() const
{
    return mWorkFolder + QStringLiteral("/sshd.log");
}

QString SshdPeer::logText() const
{
    return QString::fromUtf8(TestSupport::readFile(logPath()));
}

void SshdPeer::stop()
{
    // Session processes can outlive the listening one, so ending the server alone could leave
    // clients connected.
    TestSupport::stopServerAndSessions(mProcess);
}

int SshdPeer::dropSessions()
{
    const qint64 server = mProcess.processId();
    if (server <= 0)
        return 0;
    int killed = 0;
    // SIGKILL leaves a session no time to say goodbye, so the client sees its connection break.
    // The result counts processes, and sshd may use more than one for a session.
    for (const qint64 pid : TestSupport::descendantProcesses(server)) {
        if (::kill(pid_t(pid), SIGKILL) == 0)
            ++killed;
    }
    return killed;
}
