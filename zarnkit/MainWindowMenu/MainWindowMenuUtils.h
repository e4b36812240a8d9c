#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>

#include <functional>

class QMainWindow;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;
class SupportContactFormExtra;

// The standard menus and actions of an application's main window. Each builder adds one menu or
// one action and wires it; the caller decides the order.
class ZARNKIT_EXPORT MainWindowMenuUtils
{
public:
    static QString MENU_LABEL_DISPLAY();
    static QString MENU_LABEL_EDITION();
    static QString MENU_LABEL_FILE();
    static QString MENU_LABEL_HELP();
    static QString MENU_LABEL_INSERTION();
    static QString MENU_LABEL_TOOLS();

    static QMenu *insertMenuFile(QMenuBar *menuBar);
    static QMenu *insertMenuEdition(QMenuBar *menuBar);
    static QMenu *insertMenuDisplay(QMenuBar *menuBar);
    static QMenu *insertMenuTools(QMenuBar *menuBar);
    static QMenu *insertMenuHelp(QMenuBar *menuBar);

    // slot is an old-style slot signature (SLOT(...)).
    static void insertPreferenceAction(QMenu *menu, QObject *receiver, const char *slot);
    // Asks the window to close; the window may refuse.
    static void insertQuitAction(QMainWindow *window, QMenu *menu);
    static void insertAboutAction(QMenu *menu, QObject *receiver, const char *slot);
    static void insertAboutAction(QWidget *parent, QMenu *menu);
    static void insertCreditsAction(QWidget *parent, QMenu *menu);
    static void insertChangeLogsAction(QWidget *parent, QMenu *menu);
    static void insertCheckUpdateAction(QWidget *parent, QMenu *menu);
    static void insertSupportTicket(QWidget *parent, QMenu *menu, QString text,
                                    const std::function<void(SupportContactFormExtra &)> &fillExtra);
    static void insertVisitOfficialProductWebsiteAction(QWidget *parent, QMenu *menu);
    // Opens a read-only view of the application's log file.
    static void insertDebugAction(QWidget *parent, QMenu *menu);

    static QString tr(const char *sourceText, const char *disambiguation = nullptr, int n = -1);
};
