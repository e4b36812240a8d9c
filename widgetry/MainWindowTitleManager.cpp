/*
 * Builds the main window's title from the application name, a mode suffix, the subtitle and a
 * marker for unsaved changes. One shared instance keeps the window and the subtitle, and its
 * setters rebuild the whole title from them. The window should be set first, since a subtitle
 * given earlier is kept but logs an error.
 */
#include "MainWindowTitleManager.h"

#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QCoreApplication>
#include <QMainWindow>

MainWindowTitleManager *MainWindowTitleManager::mSingleton = nullptr;

MainWindowTitleManager::MainWindowTitleManager(QObject *parent)
    : QObject(parent)
{
}

MainWindowTitleManager *MainWindowTitleManager::instance()
{
    if (!mSingleton) {
        // The application object owns the instance and deletes it; the connection below then
        // clears the pointer, so instance() cannot return a deleted object.
        mSingleton = new MainWindowTitleManager(QCoreApplication::instance());
        // Created again should a later application object ask for it.
        connect(mSingleton, &QObject::destroyed, [] { mSingleton = nullptr; });
    }
    return mSingleton;
}

QString MainWindowTitleManager::defaultApplicationTitle()
{
    QString title = CoreApplicationUtils::applicationGuiName();
    if (ApplicationUtils::detectDeveloperMode())
        title += QStringLiteral(" (DevMode)");
    else if (ApplicationUtils::detectQualificationMode())
        title += QStringLiteral(" (QualifMode)");
    return title;
}

void MainWindowTitleManager::setMainWindow(QMainWindow *mainWindow)
{
    mMainWindow = mainWindow;
    updateMainWindowTitle();
}

void MainWindowTitleManager::setSubTitle(const QString &subTitle)
{
    // The prefix is stored with the text, so after the first call the subtitle is never empty:
    // passing an empty string still shows "> ".
    mSubTitle = QStringLiteral("> ") + subTitle;
    updateMainWindowTitle();
}

void MainWindowTitleManager::setModificationPending(bool pending)
{
    if (!mMainWindow)
        return;
    mMainWindow->setWindowModified(pending);
    updateMainWindowTitle();
}

void MainWindowTitleManager::updateMainWindowTitle()
{
    QString title = defaultApplicationTitle();
    if (!mSubTitle.isEmpty())
        title += QLatin1Char(' ') + mSubTitle;
    if (!mMainWindow) {
        SLLOG(LogProgrammingError) << "MainWindowTitleManager mMainWindow==0";
        return;
    }
    // Qt replaces "[*]" with the platform's modified marker while windowModified is set and hides
    // it otherwise. Without it setWindowModified() would have nothing to show. "App" with the
    // subtitle "Plan" gives "App > Plan [*]".
    title += QStringLiteral(" [*]");
    mMainWindow->setWindowTitle(title);
}
