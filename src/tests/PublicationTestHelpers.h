#pragma once

// What the publication tests share: the loopback FTP server or a folder as the project's
// publication target, and the status of a GET on the preview or the published site.

#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "testsupport/PeerUser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrl>

namespace PublicationTestHelpers {

// vsftpd (or sshd) on loopback, logged into as the tests' peer account.
class LoopbackFtpSettings : public FTPSettingsSerializable
{
public:
    explicit LoopbackFtpSettings(quint16 port, const QString &publicUrl = QStringLiteral("http://site.example/"),
                                 Protocol protocol = FTP)
    {
        mProtocol = protocol;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mPassiveMode = true;
        mUser = PeerUser::name();
        mPassword.setValue(PeerUser::password());
        mPublicUrl = publicUrl;
    }
};

// Makes the loopback server the project's publication server.
inline bool saveLoopbackPublication(Project *project, quint16 port, bool firstPublication, bool ignoreTester,
                                    const QString &publicUrl = QStringLiteral("http://site.example/"))
{
    PublicationSettings settings;
    PublicationSettingsMgr manager(project);
    manager.load(settings);
    ServerSettings server = settings.serverSettings();
    server.setFtpSettings(LoopbackFtpSettings(port, publicUrl));
    settings.setServerSettings(server);
    settings.setFirstPublication(firstPublication);
    settings.setIgnoreServerTester(ignoreTester);
    return manager.save(settings);
}

// The same over SFTP, for sshd or a relay in front of it; no first publication, no server test.
inline bool saveSftpPublication(Project *project, quint16 port)
{
    PublicationSettings settings;
    PublicationSettingsMgr manager(project);
    manager.load(settings);
    ServerSettings server = settings.serverSettings();
    server.setFtpSettings(LoopbackFtpSettings(port, QStringLiteral("http://site.example/"), FTPSettings::SFTP));
    settings.setServerSettings(server);
    settings.setFirstPublication(false);
    settings.setIgnoreServerTester(true);
    return manager.save(settings);
}

// Makes the folder the project's publication target, in place of the server.
inline bool saveFolderPublication(Project *project, const QString &folder)
{
    PublicationSettings settings;
    PublicationSettingsMgr manager(project);
    manager.load(settings);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(folder);
    return manager.save(settings);
}

// Status code of a GET on the address, 0 when there was no answer.
inline int httpStatus(const QUrl &url, QByteArray *body = nullptr)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(30000))
        return 0;
    if (body)
        *body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

inline int httpStatus(const QString &url, QByteArray *body = nullptr)
{
    return httpStatus(QUrl(url), body);
}

} // namespace PublicationTestHelpers
