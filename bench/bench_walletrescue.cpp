// Rescue of damaged connection wallets of about 160 KB, each from ten whole connections:
// thousands of entry starts that never end (a file cut and mended badly), then the file cut
// short; and thousands of whole entries nested in one another around one that does not read,
// at 160 KB and at twice that size, where a rescue that read each level anew would take four
// times as long. Prints the time of each reading that rescues and the connections it keeps.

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

// Reads the bytes as the wallet file; the number of connections kept, -1 when it cannot write.
int rescue(const QByteArray &bytes, const char *what, int pieces)
{
    const QString path = ConnexionWalletManager::walletFilePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return -1;
    file.close();

    QElapsedTimer timer;
    timer.start();
    ConnexionWalletManager rescued;
    const qint64 elapsed = timer.elapsed();
    const int kept = rescued.settingsList().size();
    std::printf("damaged wallet of %d bytes, %d %s: rescued %d connections in %lld ms\n", int(bytes.size()), pieces,
                what, kept, static_cast<long long>(elapsed));
    for (const ConnexionWalletManager::DamagedFile &damaged : rescued.damagedFiles())
        QFile::remove(damaged.keptAs);
    QFile::remove(path);
    return kept;
}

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
    const QByteArray sound = file.readAll();
    file.close();

    QByteArray cut = sound.left(sound.lastIndexOf("</connexions>"));
    const QByteArray start("<ITEM class=\"ServerSettings\"><name val=\"cut\"/>\n");
    int starts = 0;
    while (cut.size() < TargetSize) {
        cut += start;
        ++starts;
    }
    bool kept = rescue(cut, "unclosed entry starts", starts) == ServerCount;

    // The first entry, without its end tag, opened level after level; the other nine follow.
    const int first = sound.indexOf("<ITEM");
    const int firstEnd = sound.indexOf("</ITEM>");
    const QByteArray open = sound.mid(first, firstEnd - first);
    for (const int size : {TargetSize, 2 * TargetSize}) {
        const int levels = size / int(open.size() + 7);
        QByteArray nest = sound.left(first);
        for (int level = 0; level < levels; ++level)
            nest += open;
        nest += "<broken val=\"&undeclared;\"/>";
        for (int level = 0; level < levels; ++level)
            nest += "</ITEM>";
        nest += sound.mid(firstEnd + 7);
        kept = rescue(nest, "levels of whole entries around one that does not read", levels) == ServerCount - 1
               && kept;
    }
    return kept ? 0 : 1;
}
