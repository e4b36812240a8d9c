#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QStringList>

class QTranslator;

// Language of the application's own interface: the shipped translation files, the installed
// translators (English behind the chosen language) and the platform's standard texts.
class ZARNCOMMON_EXPORT LocalisationTools
{
    Q_DECLARE_TR_FUNCTIONS(LocalisationTools)
public:
    enum QtMessages {
        MsgPreferences = 0,
        MsgAbout,
        MsgOk,
        MsgCancel,
        MsgClose,
        MsgQuit,
        MsgWizardDone,
        MsgWizardNext,
        MsgWizardBack,
        MsgDelete,
        MsgCut,
        MsgCopy,
        MsgPaste,
        MsgSelectAll,
        MsgSearch,
        MsgSave,
        MsgApply,
        MsgReset,
        MsgAllFiles,
        MsgPictures,
        MsgListView,
        MsgDetailView,
        MsgRename,
        MsgFileDelete,
        MsgCreateNewFolder,
        MsgConfirmDelete,
        MsgDuplicate,
        MsgUnselectAll
    };

    static QList<QLocale> applicationLanguages();
    static QStringList findLanguagesFromTranslationMask(const QString &folder, const QString &mask);
    static bool changeApplicationLanguage(const QString &code);
    static void changeApplicationLanguageByLocale(const QLocale &locale);
    static bool currentLanguageMatch(const QString &code);
    static QString trQtMessages(QtMessages message);
    // The text of the menu entry as the title of the window it opens: without its mnemonic and
    // without the ellipsis that says a window follows.
    static QString trQtWindowTitle(QtMessages message);
    static QString windowTitleOfMenuText(const QString &text);
    // The language the interface shows under the locale: the first of its languages that the
    // program has its own translation for, else English. Qt's own texts follow it.
    static QString programLanguage(const QLocale &locale);

protected:
    static QStringList applicationTranslationKeys();
    static void clearAppTranslators();
    static bool installTranslator(QTranslator *translator);
    static bool loadDefaultLanguage(const QString &key);
    static QString pathFile_QM(const QString &key);
    static QString translateQt(const char *context, const char *sourceText);

private:
    static QTranslator *newTranslator();
    // Installs every translation of the language, English behind it; true when the program's
    // own translation of it was found.
    static bool loadLanguage(const QString &code, bool reportMissing);

    static QList<QTranslator *> mAppTranslators;
};
