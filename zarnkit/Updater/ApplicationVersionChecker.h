#pragma once

#include "zarnkit_global.h"

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

// The application's update checker: the installed version and its change log, and the Help
// menu action that asks for a check.
class ZARNKIT_EXPORT ApplicationVersionChecker : public QObject
{
    Q_OBJECT
public:
    // Created on first use, owned by the application object.
    static ApplicationVersionChecker *instance();

    // Appends the bold "Check for updates" action (F5) to the menu.
    static void insertCheckUpdateAction(QWidget *parent, QMenu *menu);
    static QString titleAction();

    QString currentVersion() const;
    // The installed version's change log in the user's language; empty when unreadable.
    QString localChangelog() const;
    // "FR" when the interface is in French, else "EN".
    QString codeLangForChangeLog() const;

signals:
    // A check was asked for; preview asks for nightly builds as well.
    void checkRequested(QWidget *parent, bool preview);

private:
    explicit ApplicationVersionChecker(QObject *parent);
    static void asyncCheck(QWidget *parent, bool preview);
};
