#pragma once

#include <QString>

// A certificate authority of the tests and a server certificate for 127.0.0.1 and localhost,
// made with the openssl command in a folder of the caller's.
class TestCertificateAuthority
{
public:
    bool create(const QString &folder, QString *why);

    QString caCertificate() const { return mFolder + QStringLiteral("/ca.pem"); }
    QString serverCertificate() const { return mFolder + QStringLiteral("/server.pem"); }
    QString serverKey() const { return mFolder + QStringLiteral("/server.key"); }

private:
    QString mFolder;
};
