#pragma once

// Shared by the targets that need the application: an offscreen application whose home,
// settings and documents lie in a scratch folder of its own, no log file, and the scratch
// files a target writes its input into.

#include "platform/log/Logger.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

// The scratch folder, ending with "/"; made by startApplication().
inline QString &scratch()
{
    static QString path;
    return path;
}

inline void startApplication()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/sitelune-fuzz-XXXXXX"));
    if (!home.isValid())
        std::abort();
    scratch() = home.path() + QLatin1Char('/');
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/.cache")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(quietMessages);
    (void)Logger::instance().setLogFile(QString());
    Logger::instance().setTypeMask(0);
    // Its own arguments: the fuzzer's must not reach Qt's parser.
    static int argc = 1;
    static char name[] = "sitelune-fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: its post routines (saving the settings, whose passwords are enciphered)
    // would run among the exit handlers, after OpenSSL's own cleanup.
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application)
    // A modal dialog that the code under test opens is rejected: no run waits on a person.
    static QTimer rejecter;
    QObject::connect(&rejecter, &QTimer::timeout, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (dialog && dialog->isVisible() && dialog->isModal())
                dialog->reject();
        }
    });
    rejecter.start(10);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The text without what differs between two saves of one object: cipher texts, enciphered
// anew with a fresh nonce each time, and the time of the save a page records.
inline QString withoutSaveDependentValues(QString text)
{
    static const QRegularExpression cipherText(QStringLiteral("(<crypted val=\"true\"/>\\s*<val val=\")[0-9A-Fa-f]*"));
    static const QRegularExpression saveTime(QStringLiteral("(<modification_time val=\")[^\"]*"));
    return text.replace(cipherText, QStringLiteral("\\1")).replace(saveTime, QStringLiteral("\\1"));
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

} // namespace FuzzSupport
