/*
 * Drives the openssl command three times to leave a test authority and a server certificate signed
 * by it in one folder. The path getters build on the folder that create() stores, so they are of
 * use only once it has been called. The first run that fails ends the sequence, with its error
 * output in why.
 */
#include "TestCertificateAuthority.h"

#include "TestSupport.h"

#include <QDir>

bool TestCertificateAuthority::create(const QString &folder, QString *why)
{
    mFolder = folder;
    QDir().mkpath(folder);
    const QString openssl = TestSupport::findProgram(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        *why = QStringLiteral("openssl is not installed (run scripts/setup.sh)");
        return false;
    }
    const QString ext = folder + QStringLiteral("/server.ext");
    TestSupport::writeFile(ext, "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                "basicConstraints=CA:FALSE\n"
                                "keyUsage=digitalSignature,keyEncipherment\n"
                                "extendedKeyUsage=serverAuth\n");
    // The order counts: a self-signed authority, then the server's key and request, then the
    // request signed with the authority's key. -nodes leaves the keys without a passphrase and
    // -subj gives the name, so no run stops to ask.
    const QList<QStringList> steps = {
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
         QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
         QStringLiteral("/CN=Sitelune Test CA"), QStringLiteral("-keyout"), folder + QStringLiteral("/ca.key"),
         QStringLiteral("-out"), caCertificate()},
        {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
         QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), serverKey(),
         QStringLiteral("-out"), folder + QStringLiteral("/server.csr")},
        {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), folder + QStringLiteral("/server.csr"),
         QStringLiteral("-CA"), caCertificate(), QStringLiteral("-CAkey"), folder + QStringLiteral("/ca.key"),
         QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
         QStringLiteral("-extfile"), ext, QStringLiteral("-out"), serverCertificate()},
    };
    for (const QStringList &args : steps) {
        const auto result = TestSupport::run(openssl, args);
        if (result.exitCode != 0) {
            *why = QStringLiteral("openssl %1 failed: %2").arg(args.first(), QString::fromLocal8Bit(result.err));
            return false;
        }
    }
    return true;
}
