#pragma once

#include "widgetry_global.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QMainWindow;

// Composes the main window's title: application name, the open project's name and the
// unsaved-changes marker.
class WIDGETRY_EXPORT MainWindowTitleManager : public QObject
{
    Q_OBJECT
public:
    static MainWindowTitleManager *instance();
    static QString defaultApplicationTitle();

    void setMainWindow(QMainWindow *mainWindow);
    void setSubTitle(const QString &subTitle);

public slots:
    void setModificationPending(bool pending = true);

private:
    explicit MainWindowTitleManager(QObject *parent);
    void updateMainWindowTitle();

    QPointer<QMainWindow> mMainWindow;
    QString mSubTitle;

    static MainWindowTitleManager *mSingleton;
};
