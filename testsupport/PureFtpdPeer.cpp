#include "PureFtpdPeer.h"

#include "PeerUser.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Where scripts/setup.sh unpacks the package, which vsftpd's keeps from being installed.
const QString UnpackedPackage = QStringLiteral("/opt/sitelune-peers/pure-ftpd");

QString findPureFtpdProgram(const QString &name, const QString &folder)
{
    const QString installed = TestSupport::findProgram(name);
    if (!installed.isEmpty())
        return installed;
    const QString unpacked = UnpackedPackage + folder + name;
    return QFileInfo(unpacked).isExecutable() ? unpacked : QString();
}

// The socket of this process connected to 127.0.0.1:port, -1 when there is none.
int socketConnectedTo(quint16 port)
{
    // The tests' processes hold few descriptors: a short scan keeps up with a new connection.
    for (int descriptor = 0; descriptor < 256; ++descriptor) {
        sockaddr_in peer{};
        socklen_t length = sizeof(peer);
        if (::getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &length) == 0 && peer.sin_family == AF_INET
            && ntohs(peer.sin_port) == port && ntohl(peer.sin_addr.s_addr) == INADDR_LOOPBACK)
            return descriptor;
    }
    return -1;
}

} // namespace

PureFtpdPeer::~PureFtpdPeer()
{
    stop();
}

QString PureFtpdPeer::user() const
{
    return PeerUser::name();
}

bool PureFtpdPeer::start(const QString &workFolder, const QString &loginFolder, const QString &password,
                         QString *why, int uploadLimit)
{
    const QString server = findPureFtpdProgram(QStringLiteral("pure-ftpd"), QStringLiteral("/usr/sbin/"));
    const QString users = findPureFtpdProgram(QStringLiteral("pure-pw"), QStringLiteral("/usr/bin/"));
    if (server.isEmpty() || users.isEmpty()) {
        *why = QStringLiteral("pure-ftpd is not installed (run scripts/setup.sh)");
        return false;
    }
    if (!PeerUser::ensure(password, why) || !PeerUser::prepareFolder(loginFolder, why))
        return false;
    QDir().mkpath(workFolder);
    const QString passwd = workFolder + QStringLiteral("/pureftpd.passwd");
    const QString database = workFolder + QStringLiteral("/pureftpd.pdb");
    QFile::remove(passwd);
    QFile::remove(database);
    // The account's own uid and a login folder of its own, which pure-ftpd takes from its user
    // database rather than from the system's.
    const auto added = TestSupport::run(users,
                                        {QStringLiteral("useradd"), PeerUser::name(), QStringLiteral("-u"),
                                         PeerUser::name(), QStringLiteral("-d"), loginFolder, QStringLiteral("-f"),
                                         passwd, QStringLiteral("-F"), database, QStringLiteral("-m")},
                                        30000, (password + QLatin1Char('\n') + password + QLatin1Char('\n')).toUtf8());
    if (added.exitCode != 0) {
        *why = QStringLiteral("pure-pw failed: ") + QString::fromLocal8Bit(added.out + added.err);
        return false;
    }

    mPort = TestSupport::freePort();
    mPassivePort = TestSupport::freePort();
    QStringList arguments = {
        QStringLiteral("-S"), QStringLiteral("127.0.0.1,%1").arg(mPort),
        QStringLiteral("-l"), QStringLiteral("puredb:") + database,
        QStringLiteral("-E"), QStringLiteral("-H"),
        QStringLiteral("-p"), QStringLiteral("%1:%1").arg(mPassivePort),
        QStringLiteral("-P"), QStringLiteral("127.0.0.1"),
        QStringLiteral("-u"), QStringLiteral("1"),
        QStringLiteral("-U"), QStringLiteral("133:022"),
    };
    if (uploadLimit > 0)
        arguments << QStringLiteral("-T") << QString::number(uploadLimit);
    return TestSupport::startServer(mProcess, server, arguments, mPort, why);
}

void PureFtpdPeer::stop()
{
    stopCutter();
    TestSupport::stopProcess(mProcess);
}

void PureFtpdPeer::cutNextDataConnection()
{
    stopCutter();
    mStopCutter = false;
    const quint16 passive = mPassivePort;
    mCutter = std::thread([this, passive] {
        QElapsedTimer waited;
        waited.start();
        while (!mStopCutter && waited.elapsed() < 60000) {
            const int descriptor = socketConnectedTo(passive);
            if (descriptor < 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                continue;
            }
            // A small send buffer keeps the file from being handed over to the system at
            // once, so that the connection lasts while the slowed server reads.
            const int small = 4096;
            ::setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
            int queued = 0;
            while (!mStopCutter && socketConnectedTo(passive) == descriptor
                   && (::ioctl(descriptor, SIOCOUTQ, &queued) != 0 || queued == 0))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            // Some of the file on its way first.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (socketConnectedTo(passive) != descriptor)
                continue;
            // Disconnecting a TCP socket resets the connection and leaves the descriptor to its
            // owner, which finds it broken.
            sockaddr unspecified{};
            unspecified.sa_family = AF_UNSPEC;
            if (::connect(descriptor, &unspecified, sizeof(unspecified)) == 0)
                ++mCuts;
            return;
        }
    });
}

void PureFtpdPeer::stopCutter()
{
    mStopCutter = true;
    if (mCutter.joinable())
        mCutter.join();
}
