// Rescue of a damaged connection wallet of about 160 KB: ten whole connections, then thousands of
// entry starts that never end (a file cut and mended badly), then the file cut short. Prints the
// time of the reading that rescues it and the connections it keeps.

#include "Hostkit/ServerSettings.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

namespace {

const int ServerCount = 10;
const int TargetSize = 160 * 1024;

class BenchFtp : public FTPSettingsSerializable
{
public:
    explicit BenchFtp(const QString &host)
    {
        mProtocol = SFTP;
        mHost = host;
        mUser = QStringLiteral("me");
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_walletrescue"));
    const QString path = ConnexionWalletManager::walletFilePath();
    QFile::remove(path);
    {
        ConnexionWalletManager wallet;
        for (int i = 0; i < ServerCount; ++i) {
            ServerSettings settings;
            settings.setFtpSettings(BenchFtp(QStringLiteral("server%1.bench").arg(i)));
            if (!wallet.writeSettings(settings, QString())) {
                std::fprintf(stderr, "cannot write the wallet %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray bytes = file.readAll();
    file.close();
    bytes.truncate(bytes.lastIndexOf("</connexions>"));
    const QByteArray start("<ITEM class=\"ServerSettings\"><name val=\"cut\"/>\n");
    int starts = 0;
    while (bytes.size() < TargetSize) {
        bytes += start;
        ++starts;
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();

    QElapsedTimer timer;
    timer.start();
    ConnexionWalletManager rescued;
    const qint64 elapsed = timer.elapsed();
    std::printf("damaged wallet of %d bytes, %d unclosed entry starts: rescued %d of %d connections in %lld ms\n",
                int(bytes.size()), starts, int(rescued.settingsList().size()), ServerCount,
                static_cast<long long>(elapsed));

    for (const ConnexionWalletManager::DamagedFile &damaged : rescued.damagedFiles())
        QFile::remove(damaged.keptAs);
    QFile::remove(path);
    return rescued.settingsList().size() == ServerCount ? 0 : 1;
}
