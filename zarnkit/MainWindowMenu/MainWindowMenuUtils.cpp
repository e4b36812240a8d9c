/*
 * Builds the standard menus of a main window and the entries in them. An insert call appends at
 * the end of the bar or menu it is given, so the order of calls is the order on screen. No state
 * is kept between calls: the menus and actions belong to the Qt objects they are added to. An
 * entry that opens a dialog here goes through connectTrigger, with a lambda that builds the dialog
 * when the entry is triggered.
 */
#include "MainWindowMenuUtils.h"

#include "LogFileViewerDialog.h"
#include "platform/log/Log.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/About/AboutDialog.h"
#include "zarnkit/About/CreditsDialog.h"
#include "zarnkit/Browser/BrowserLauncher.h"
#include "zarnkit/SupportContactForm/SupportContactForm.h"
#include "zarnkit/TextDialogs/ChangeLogDialog.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Runs a new dialog on each trigger; the connection ends with the parent.
template<typename Function>
void connectTrigger(QAction *action, QWidget *parent, Function function)
{
    // The context bounds the life of the connection, so a lambda that captured parent cannot run
    // once parent is gone. With a null parent the action itself serves, since connect needs a
    // non-null context. The cast gives both branches of the conditional one type.
    QObject *context = parent ? static_cast<QObject *>(parent) : action;
    QObject::connect(action, &QAction::triggered, context, function);
}

void setBold(QAction *action)
{
    // font() hands out a copy, so the change takes effect only when the font is set back; its
    // other attributes are kept.
    QFont font = action->font();
    font.setBold(true);
    action->setFont(font);
}

} // namespace

// Looks texts up under the fixed context MainWindowMenuUtils. The translation catalogues are keyed
// by this literal, so changing it loses the existing translations. The default n of -1 selects no
// plural form.
QString MainWindowMenuUtils::tr(const char *sourceText, const char *disambiguation, int n)
{
    return QCoreApplication::translate("MainWindowMenuUtils", sourceText, disambiguation, n);
}

// The menu labels are functions: each call translates with the language installed at that moment,
// while a menu already built keeps the text it was given.
QString MainWindowMenuUtils::MENU_LABEL_DISPLAY()
{
    return tr("Display");
}

QString MainWindowMenuUtils::MENU_LABEL_EDITION()
{
    return tr("Edition");
}

QString MainWindowMenuUtils::MENU_LABEL_FILE()
{
    return tr("File");
}

QString MainWindowMenuUtils::MENU_LABEL_HELP()
{
    return tr("Help");
}

QString MainWindowMenuUtils::MENU_LABEL_INSERTION()
{
    return tr("Insertion");
}

QString MainWindowMenuUtils::MENU_LABEL_TOOLS()
{
    return tr("Tools");
}

// The bar owns the returned menu; the caller only fills it. menuBar must not be null.
QMenu *MainWindowMenuUtils::insertMenuFile(QMenuBar *menuBar)
{
    return menuBar->addMenu(MENU_LABEL_FILE());
}

QMenu *MainWindowMenuUtils::insertMenuEdition(QMenuBar *menuBar)
{
    return menuBar->addMenu(MENU_LABEL_EDITION());
}

QMenu *MainWindowMenuUtils::insertMenuDisplay(QMenuBar *menuBar)
{
    return menuBar->addMenu(MENU_LABEL_DISPLAY());
}

QMenu *MainWindowMenuUtils::insertMenuTools(QMenuBar *menuBar)
{
    return menuBar->addMenu(MENU_LABEL_TOOLS());
}

QMenu *MainWindowMenuUtils::insertMenuHelp(QMenuBar *menuBar)
{
    return menuBar->addMenu(MENU_LABEL_HELP());
}

// The connection is made by name, so a slot signature that does not match is found only at run
// time: Qt prints a warning and the entry does nothing.
void MainWindowMenuUtils::insertPreferenceAction(QMenu *menu, QObject *receiver, const char *slot)
{
    QAction *action = menu->addAction(LocalisationTools::trQtMessages(LocalisationTools::MsgPreferences));
    // On macOS this role moves the entry to the application menu.
    action->setMenuRole(QAction::PreferencesRole);
    QObject::connect(action, SIGNAL(triggered()), receiver, slot);
}

void MainWindowMenuUtils::insertQuitAction(QMainWindow *window, QMenu *menu)
{
    QAction *action = menu->addAction(LocalisationTools::trQtMessages(LocalisationTools::MsgQuit));
    action->setMenuRole(QAction::QuitRole);
    QObject::connect(action, &QAction::triggered, window, &QWidget::close);
}

void MainWindowMenuUtils::insertAboutAction(QMenu *menu, QObject *receiver, const char *slot)
{
    QAction *action = menu->addAction(AboutDialog::titleAction());
    action->setMenuRole(QAction::AboutRole);
    QObject::connect(action, SIGNAL(triggered()), receiver, slot);
}

void MainWindowMenuUtils::insertAboutAction(QWidget *parent, QMenu *menu)
{
    QAction *action = menu->addAction(AboutDialog::titleAction());
    action->setMenuRole(QAction::AboutRole);
    connectTrigger(action, parent, [parent]() {
        // exec() returns only when the dialog is closed, so an object on the stack lives long
        // enough.
        AboutDialog dialog(parent);
        dialog.exec();
    });
}

void MainWindowMenuUtils::insertCreditsAction(QWidget *parent, QMenu *menu)
{
    QAction *action = menu->addAction(CreditsDialog::titleAction());
    // NoRole keeps the entry in this menu on macOS, where the default role lets the text decide.
    action->setMenuRole(QAction::NoRole);
    connectTrigger(action, parent, [parent]() {
        CreditsDialog dialog(parent, CreditsDialog::titleAction());
        dialog.exec();
    });
}

void MainWindowMenuUtils::insertChangeLogsAction(QWidget *parent, QMenu *menu)
{
    QAction *action = menu->addAction(ChangeLogDialog::titleAction());
    action->setMenuRole(QAction::NoRole);
    connectTrigger(action, parent, [parent]() {
        ChangeLogDialog dialog(parent, ChangeLogDialog::titleAction());
        dialog.exec();
    });
}

void MainWindowMenuUtils::insertCheckUpdateAction(QWidget *parent, QMenu *menu)
{
    ApplicationVersionChecker::insertCheckUpdateAction(parent, menu);
}

void MainWindowMenuUtils::insertSupportTicket(QWidget *parent, QMenu *menu, QString text,
                                              const std::function<void(SupportContactFormExtra &)> &fillExtra)
{
    QAction *action = menu->addAction(SupportContactForm::titleAction());
    action->setMenuRole(QAction::NoRole);
    setBold(action);
    // text and fillExtra are captured by value because the lambda outlives this call, and
    // fillExtra is only a reference to the caller's object. Whatever the callback itself refers to
    // must live as long as the connection.
    connectTrigger(action, parent, [parent, text, fillExtra]() {
        SupportContactForm dialog(parent, text, fillExtra);
        dialog.exec();
    });
}

void MainWindowMenuUtils::insertVisitOfficialProductWebsiteAction(QWidget *parent, QMenu *menu)
{
    QAction *action = menu->addAction(tr("Visit official product website"));
    action->setMenuRole(QAction::NoRole);
    connectTrigger(action, parent, []() {
        // Read on each trigger, so the address follows the settings of that moment; parent serves
        // only as the connection's context.
        const UserApplicationSettings *settings = UserApplicationSettings::settings();
        if (!settings) {
            SLLOG(LogProgrammingError) << "MainWindowMenuUtils: no user settings object for the product website";
            return;
        }
        BrowserLauncher::launchUrl(settings->officialProductWebsiteUrl(false), false);
    });
}

void MainWindowMenuUtils::insertDebugAction(QWidget *parent, QMenu *menu)
{
    QAction *action = menu->addAction(tr("Log file"));
    action->setMenuRole(QAction::NoRole);
    connectTrigger(action, parent, [parent]() {
        LogFileViewerDialog dialog(parent);
        dialog.exec();
    });
}
