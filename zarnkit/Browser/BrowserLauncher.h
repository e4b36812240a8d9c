#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QObject>
#include <QString>

class QWidget;

// Opens addresses and local pages in the browser program the user chose, or else in the
// default browser. A launch never ends a browser started before, and the launcher's
// destruction leaves them running. A browser program started here is watched for a few
// seconds, without blocking: one that ends with a failure in that time is reported by
// browserFailed().
class ZARNKIT_EXPORT BrowserLauncher : public QObject
{
    Q_OBJECT
public:
    explicit BrowserLauncher(QObject *parent = nullptr);
    ~BrowserLauncher() override;

    // Opens url (an address or a local file path) in the program at browser, or in the default
    // browser when browser is empty, not an executable file or cannot be started. The flag
    // has no effect. False when nothing could open it.
    bool launchBrowser(const QString &url, const QString &browser, bool flag);
    // A one-off link in the default browser. When nothing opens it, or the browser started
    // ends with a failure at once, a box on the active window gives the address to open.
    static void launchUrl(const QString &url, bool flag);
    // The box that gives the address a browser could not open; title may be empty.
    static void showLaunchFailure(QWidget *parent, const QString &title, const QString &url);

    // Forgets the browser started last; the browser itself keeps running.
    void close();
    // Kept for callers; detached browsers are never asked to end.
    void setTerminateWhenFinish(bool terminate);

    // browser when it names an executable file, else the default browser's program.
    QString usedNavigator(const QString &browser) const;
    // The program that opens addresses in the user's default browser: the desktop's opener
    // when the program runs on a desktop, else empty (the desktop services answer).
    static QString defaultInternetBrowserProgram();
    // Replaces the default browser's program (empty: the desktop's own again); for tests.
    static void setDefaultBrowserProgram(const QString &program);
    // The executable path inside a registry command line, with forward slashes, or empty.
    static QString extractFilePathBrowserFromRegistryValue(const QString &value);

signals:
    // The browser started for url ended with a failure soon after its start.
    void browserFailed(const QString &url);

protected:
    bool launchDefaultBrowser(const QString &url);

private:
    bool startBrowser(const QString &url, const QString &browser);

    QString mUsedProgram;
    bool mTerminateWhenFinished = true;
};
