#include "ApplicationVersionChecker.h"

#include "ApplicationUtils.h"
#include "CoreApplicationUtils.h"
#include "FileUtils.h"
#include "LocalisationTools.h"
#include "Log.h"
#include "UserApplicationSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>

ApplicationVersionChecker::ApplicationVersionChecker(QObject *parent)
    : QObject(parent)
{
}

ApplicationVersionChecker *ApplicationVersionChecker::instance()
{
    static QPointer<ApplicationVersionChecker> checker;
    if (!checker)
        checker = new ApplicationVersionChecker(QCoreApplication::instance());
    return checker;
}

QString ApplicationVersionChecker::titleAction()
{
    return QCoreApplication::translate("ApplicationVersionChecker", "Check for updates");
}

void ApplicationVersionChecker::insertCheckUpdateAction(QWidget *parent, QMenu *menu)
{
    if (!menu)
        return;
    QAction *action = menu->addAction(titleAction());
    QFont font = action->font();
    font.setBold(true);
    action->setFont(font);
    action->setShortcut(QKeySequence(Qt::Key_F5));
    action->setMenuRole(QAction::ApplicationSpecificRole);
    QObject::connect(action, &QAction::triggered, parent ? static_cast<QObject *>(parent) : action,
                     [parent]() {
                         const UserApplicationSettings *settings = UserApplicationSettings::settings();
                         asyncCheck(parent, settings && settings->checkUpdateNightlyBuilds());
                     });
}

void ApplicationVersionChecker::asyncCheck(QWidget *parent, bool preview)
{
    SLLOG(LogInfo) << "Update check requested" << (preview ? "with nightly builds" : "");
    emit instance()->checkRequested(parent, preview);
}

QString ApplicationVersionChecker::currentVersion() const
{
    return CoreApplicationUtils::applicationVersion();
}

QString ApplicationVersionChecker::codeLangForChangeLog() const
{
    return LocalisationTools::currentLanguageMatch(QStringLiteral("fr")) ? QStringLiteral("FR")
                                                                          : QStringLiteral("EN");
}

QString ApplicationVersionChecker::localChangelog() const
{
    const QString name = codeLangForChangeLog() == QLatin1String("FR")
                             ? QStringLiteral("changes_fr.html")
                             : QStringLiteral("changes_en.html");
    return QString::fromUtf8(FileUtils::readFileContent(ApplicationUtils::pathVersion() + name, false));
}
