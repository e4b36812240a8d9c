#pragma once

#include "TestSupport.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>

// Headless Chromium for the tests: loads a page in a fresh profile and dumps its DOM.
class ChromiumPeer
{
public:
    ChromiumPeer();

    // False, with the reason, when Chromium is not installed.
    bool isAvailable(QString *why) const;

    // The DOM after the page loaded (out) and Chromium's log with every console call of the
    // page (err). virtualTimeMs > 0 lets the load event and the page's timers run first.
    TestSupport::ProcessResult dumpDom(const QString &url, const QSize &window, int virtualTimeMs = 0);
    // The page as a PNG file at path, after the same wait; false, with Chromium's log, on failure.
    bool screenshot(const QString &url, const QSize &window, const QString &path, int virtualTimeMs, QString *why);

private:
    QStringList commonArguments(const QSize &window, int virtualTimeMs);

    QString mProgram;
    QTemporaryDir mProfiles;
    int mRuns = 0;
};
