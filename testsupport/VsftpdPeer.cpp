/*
 * Writes a vsftpd configuration for the chosen mode and runs the server on it as a child process.
 * start() prepares the account and its folder, picks the ports, adds the TLS settings if asked,
 * and returns once the control port accepts connections. The log path it stores is what logText()
 * reads later, and stop() ends the listener together with its sessions.
 */
#include "VsftpdPeer.h"

#include "PeerUser.h"
#include "TestCertificateAuthority.h"
#include "TestSupport.h"

namespace {

const int PassivePorts = 16;

} // namespace

VsftpdPeer::~VsftpdPeer()
{
    stop();
}

QString VsftpdPeer::user() const
{
    return PeerUser::name();
}

bool VsftpdPeer::start(Mode mode, const QString &workFolder, const QString &loginFolder,
                       const QString &password, const TestCertificateAuthority *ca, QString *why)
{
    const QString vsftpd = TestSupport::findProgram(QStringLiteral("vsftpd"));
    if (vsftpd.isEmpty()) {
        *why = QStringLiteral("vsftpd is not installed (run scripts/setup.sh)");
        return false;
    }
    if (!PeerUser::ensure(password, why) || !PeerUser::prepareFolder(loginFolder, why))
        return false;
    mPort = TestSupport::freePort();
    // A range: a session that stops answering keeps its port while the next ones are served.
    const int passiveBlock = TestSupport::freePortBlock(PassivePorts);
    // Without a free block a single port has to do. With one that begins at 20000, the range is
    // 20000 to 20015.
    const quint16 passive = passiveBlock > 0 ? quint16(passiveBlock) : TestSupport::freePort();
    const quint16 lastPassive = passiveBlock > 0 ? quint16(passiveBlock + PassivePorts - 1) : passive;
    mLogFile = workFolder + QStringLiteral("/vsftpd.log");

    // background=NO keeps the listener as the very process that mProcess started; if it detached,
    // processId() and stop() would miss it. The protocol log needs xferlog_std_format=NO, as the
    // standard format has no room for commands.
    QStringList conf = {
        QStringLiteral("listen=YES"),
        QStringLiteral("listen_ipv6=NO"),
        QStringLiteral("listen_address=127.0.0.1"),
        QStringLiteral("listen_port=%1").arg(mPort),
        QStringLiteral("background=NO"),
        QStringLiteral("anonymous_enable=NO"),
        QStringLiteral("local_enable=YES"),
        QStringLiteral("write_enable=YES"),
        QStringLiteral("local_umask=022"),
        QStringLiteral("local_root=") + loginFolder,
        QStringLiteral("userlist_enable=NO"),
        QStringLiteral("pam_service_name=vsftpd"),
        QStringLiteral("pasv_enable=YES"),
        QStringLiteral("pasv_address=127.0.0.1"),
        QStringLiteral("pasv_min_port=%1").arg(passive),
        QStringLiteral("pasv_max_port=%1").arg(lastPassive),
        QStringLiteral("port_enable=YES"),
        QStringLiteral("connect_from_port_20=NO"),
        QStringLiteral("seccomp_sandbox=NO"),
        QStringLiteral("isolate_network=NO"),
        QStringLiteral("isolate=NO"),
        QStringLiteral("max_per_ip=0"),
        QStringLiteral("xferlog_enable=YES"),
        QStringLiteral("xferlog_std_format=NO"),
        QStringLiteral("log_ftp_protocol=YES"),
        QStringLiteral("vsftpd_log_file=") + mLogFile,
        QStringLiteral("secure_chroot_dir=/var/run/vsftpd/empty"),
    };
    if (mode != Plain) {
        // The authority is needed only here, so a plain server may be started with a null one. Its
        // create() must have succeeded before, as the server loads both files.
        if (!ca) {
            *why = QStringLiteral("a TLS server needs the test certificate authority");
            return false;
        }
        conf << QStringLiteral("ssl_enable=YES")
             << QStringLiteral("rsa_cert_file=") + ca->serverCertificate()
             << QStringLiteral("rsa_private_key_file=") + ca->serverKey()
             << QStringLiteral("force_local_logins_ssl=YES")
             << QStringLiteral("force_local_data_ssl=YES")
             << QStringLiteral("ssl_tlsv1=NO") << QStringLiteral("ssl_sslv2=NO") << QStringLiteral("ssl_sslv3=NO")
             << QStringLiteral("require_ssl_reuse=NO")
             << QStringLiteral("ssl_ciphers=HIGH");
        // The TLS handshake then opens the connection, instead of following an AUTH TLS command.
        if (mode == ImplicitTls)
            conf << QStringLiteral("implicit_ssl=YES");
    }
    const QString confFile = workFolder + QStringLiteral("/vsftpd.conf");
    TestSupport::writeFile(confFile, conf.join(QLatin1Char('\n')).toUtf8() + '\n');

    return TestSupport::startServer(mProcess, vsftpd, {confFile}, mPort, why);
}

void VsftpdPeer::stop()
{
    // Also fine for a server that never started or has already ended: there are then no sessions
    // to look for.
    TestSupport::stopServerAndSessions(mProcess);
}

QString VsftpdPeer::logText() const
{
    return QString::fromUtf8(TestSupport::readFile(mLogFile));
}
