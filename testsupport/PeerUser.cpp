/*
 * Keeps the one system account that the test servers log in to. ensure() needs root; it creates
 * the account when missing, then sets its home and password on each successful call, so an account
 * left by an earlier run ends up in the same state. prepareFolder() looks the account up by name,
 * so ensure() has to succeed first. Both write to why only when they fail.
 */
#include "PeerUser.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PeerUser {

QString name()
{
    return QStringLiteral("slpeer");
}

QString password()
{
    return QStringLiteral("p@ss:w%rd/1");
}

bool ensure(const QString &password, QString *why)
{
    if (password != PeerUser::password()) {
        *why = QStringLiteral("the peer account's password is PeerUser::password(): another would lock out the "
                              "tests running beside this one");
        return false;
    }
    if (geteuid() != 0) {
        *why = QStringLiteral("the server tests need root to run their own vsftpd and sshd");
        return false;
    }
    if (!getpwnam(name().toLocal8Bit().constData())) {
        const auto created = TestSupport::run(QStringLiteral("useradd"),
                                              {QStringLiteral("--no-create-home"),
                                               QStringLiteral("--home-dir"), QStringLiteral("/"),
                                               QStringLiteral("--shell"), QStringLiteral("/bin/sh"), name()});
        if (created.exitCode != 0) {
            *why = QStringLiteral("useradd failed: ") + QString::fromLocal8Bit(created.err);
            return false;
        }
    }
    // vsftpd enters the home folder before the login folder: "/" always exists.
    TestSupport::run(QStringLiteral("usermod"), {QStringLiteral("--home"), QStringLiteral("/"), name()});
    // chpasswd reads "name:password" lines from its input and splits at the first colon, so the
    // password may hold one but the name may not.
    const auto changed = TestSupport::run(QStringLiteral("chpasswd"), {}, 30000,
                                          (name() + QLatin1Char(':') + password + QLatin1Char('\n')).toUtf8());
    if (changed.exitCode != 0) {
        *why = QStringLiteral("chpasswd failed: ") + QString::fromLocal8Bit(changed.err);
        return false;
    }
    return true;
}

bool prepareFolder(const QString &path, QString *why)
{
    // The entry lies in static storage that another lookup may overwrite: use it before calling
    // getpwnam() again.
    const struct passwd *account = getpwnam(name().toLocal8Bit().constData());
    if (!account) {
        *why = QStringLiteral("no account ") + name();
        return false;
    }
    QDir().mkpath(path);
    if (chown(QFile::encodeName(path).constData(), account->pw_uid, account->pw_gid) != 0) {
        *why = QStringLiteral("chown failed on ") + path;
        return false;
    }
    // Temporary folders are private to root: let the account traverse down to its folder.
    QString parent = QFileInfo(path).absolutePath();
    // The folder itself already belongs to the account, so the walk starts above it: for
    // /tmp/a/login it visits /tmp/a, then /tmp, and stops at the root.
    while (parent != QLatin1String("/") && !parent.isEmpty()) {
        // Execute permission alone lets others pass through a folder without listing it.
        struct stat info = {};
        const QByteArray native = QFile::encodeName(parent);
        if (stat(native.constData(), &info) == 0 && !(info.st_mode & S_IXOTH))
            chmod(native.constData(), info.st_mode | S_IXOTH);
        parent = QFileInfo(parent).absolutePath();
    }
    return true;
}

} // namespace PeerUser
