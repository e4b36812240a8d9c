/*
 * Finds the .qm files in the application's language folder, loads them into translators and gives
 * out the platform's standard texts through them. A language change runs through loadLanguage(),
 * which drops the translators of the previous language and then, for every file name prefix
 * ("key"), installs English first and the wanted language after it. Qt asks the translator
 * installed last first, so that order alone makes English the fallback. The installed translators
 * are kept in a static list, which the next change empties. When the wanted language has no
 * translation of the program, programLanguage() picks one from the system's languages.
 */
#include "LocalisationTools.h"

#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTranslator>

// The translators installed since the last clearAppTranslators(), which deletes them through this
// list.
QList<QTranslator *> LocalisationTools::mAppTranslators;

QList<QLocale> LocalisationTools::applicationLanguages()
{
    QList<QLocale> locales;
    const QStringList codes = findLanguagesFromTranslationMask(ApplicationUtils::pathLanguages(),
                                                               QStringLiteral("app_"));
    for (const QString &code : codes)
        locales << QLocale(code);
    return locales;
}

// The mask serves both as the start of a name filter and, by its length, as the part to cut off,
// so it must be literal text without wildcards.
QStringList LocalisationTools::findLanguagesFromTranslationMask(const QString &folder, const QString &mask)
{
    QStringList codes;
    const QStringList names = QDir(folder).entryList({mask + QStringLiteral("*.qm")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString rest = name.mid(mask.length());
        // Cut at the first dot: with the mask "app_", "app_pt_BR.qm" gives "pt_BR".
        codes << rest.left(rest.indexOf(QLatin1Char('.')));
    }
    return codes;
}

// Derives the prefixes from the file names, so a new family of translations is picked up without a
// change here.
QStringList LocalisationTools::applicationTranslationKeys()
{
    const QStringList names = QDir(ApplicationUtils::pathLanguages())
                                  .entryList({QStringLiteral("*.qm")}, QDir::Files | QDir::NoDotAndDotDot);
    // An ordered set keeps the result stable from run to run.
    QStringList keys;
    for (const QString &name : names) {
        const int last = name.lastIndexOf(QLatin1Char('_'));
        if (last < 0)
            continue;
        QString key = name.left(last + 1);
        // With the underscore at index 0 the search would start from -1, which Qt takes as the end
        // of the string, hence the test.
        const int earlier = last > 0 ? name.lastIndexOf(QLatin1Char('_'), last - 1) : -1;
        if (earlier >= 0) {
            QString code = name.mid(earlier + 1);
            code = code.left(code.indexOf(QLatin1Char('.')));
            // An underscore may belong to the language code. "app_pt_BR.qm" is first cut to
            // "app_pt_", but "pt_BR" is a locale's exact name, so the key becomes "app_". For
            // "my_app_fr.qm" the candidate "app_fr" names no locale and the key stays "my_app_".
            if (QLocale(code).name() == code)
                key = name.left(earlier + 1);
        }
        if (key != QLatin1String("qtbase_") && !keys.contains(key))
            keys << key;
    }
    keys.sort();
    // Qt's own texts lie in a subfolder that the listing above does not enter, so their key is
    // added by hand. Being first, it is installed first and asked after the program's
    // translations.
    return QStringList{QStringLiteral("qtbase_")} + keys;
}

void LocalisationTools::clearAppTranslators()
{
    // The destructor of a QTranslator also takes it out of the application, so no separate removal
    // is needed.
    qDeleteAll(mAppTranslators);
    mAppTranslators.clear();
}

bool LocalisationTools::installTranslator(QTranslator *translator)
{
    return QCoreApplication::installTranslator(translator);
}

QTranslator *LocalisationTools::newTranslator()
{
    // The application is the parent and deletes whatever is still installed when it ends.
    return new QTranslator(QCoreApplication::instance());
}

QString LocalisationTools::pathFile_QM(const QString &key)
{
    QString folder = ApplicationUtils::pathLanguages();
    if (key == QLatin1String("qt_"))
        folder += QStringLiteral("qt/");
    else if (key == QLatin1String("qtbase_"))
        folder += QStringLiteral("qtbase/");
    return folder;
}

bool LocalisationTools::loadDefaultLanguage(const QString &key)
{
    QTranslator *translator = newTranslator();
    const QString folder = QDir::cleanPath(pathFile_QM(key));
    // The key already ends with its underscore, so the prefix argument stays empty. load() itself
    // tries the locale's names from the longest to the shortest.
    const bool loaded = translator->load(QLocale(QStringLiteral("en")), key, QString(), folder,
                                         QStringLiteral(".qm"));
    if (!loaded) {
        const QString file = folder + QLatin1Char('/') + key + QStringLiteral("en.qm");
        // A missing English file for Qt is not logged: Qt's source texts are English already.
        if (!QFileInfo::exists(file) && !file.endsWith(QLatin1String("qtbase_en.qm")))
            SLLOG(LogInfo) << "ERROR reading : " << file;
    }
    installTranslator(translator);
    mAppTranslators.append(translator);
    return loaded;
}

bool LocalisationTools::loadLanguage(const QString &code, bool reportMissing)
{
    // Happens before anything is loaded, so a failed call has already removed the former language
    // and the caller has to load another one.
    clearAppTranslators();
    bool programLoaded = false;
    for (const QString &key : applicationTranslationKeys()) {
        // For French with the keys "qtbase_" and "app_", the order of installation is Qt English,
        // Qt French, program English, program French. A text is looked up in the reverse order.
        loadDefaultLanguage(key);
        QTranslator *translator = newTranslator();
        const QString folder = QDir::cleanPath(pathFile_QM(key));
        const QString file = folder + QLatin1Char('/') + key + code + QStringLiteral(".qm");
        if (translator->load(QLocale(code), key, QString(), folder, QStringLiteral(".qm"))) {
            // One program file is enough; finding only Qt's translation leaves the result false.
            programLoaded = programLoaded || key != QLatin1String("qtbase_");
            if (!installTranslator(translator))
                SLLOG(LogFailure) << "installTranslator error " << file;
            mAppTranslators.append(translator);
        } else {
            if (reportMissing && QFileInfo(file).fileName() != QLatin1String("qtbase_en_US.qm"))
                SLLOG(LogFailure) << "can't load translation file " << file << " lang=" << code;
            // It was neither installed nor put in the list, so nothing else would free it before
            // the application ends.
            delete translator;
        }
    }
    return programLoaded;
}

bool LocalisationTools::changeApplicationLanguage(const QString &code)
{
    if (code.isEmpty()) {
        changeApplicationLanguageByLocale(QLocale::system());
        return true;
    }
    // Qt's texts alone are no interface language: they would show in a window of English words.
    if (loadLanguage(code, true)) {
        // Sets the default locale that currentLanguageMatch() compares with.
        QLocale::setDefault(QLocale(code));
        return true;
    }
    // loadLanguage() has left at most English and Qt's texts installed, so the system's language
    // is loaded, while false tells the caller that the wanted one is not shown.
    changeApplicationLanguageByLocale(QLocale::system());
    return false;
}

void LocalisationTools::changeApplicationLanguageByLocale(const QLocale &locale)
{
    (void)loadLanguage(programLanguage(locale), false);
}

QString LocalisationTools::programLanguage(const QLocale &locale)
{
    QStringList keys = applicationTranslationKeys();
    // A language that only Qt is translated into does not count as one of the program's.
    keys.removeAll(QStringLiteral("qtbase_"));
    QStringList codes;
    for (QString language : locale.uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        // Each language is followed by its bare form before the next one is tried: "fr-CA",
        // "de-DE" become fr_CA, fr, de_DE, de, so plain French wins over German.
        codes << language << language.section(QLatin1Char('_'), 0, 0);
    }
    for (const QString &code : qAsConst(codes)) {
        for (const QString &key : qAsConst(keys)) {
            if (QFileInfo::exists(QDir::cleanPath(pathFile_QM(key)) + QLatin1Char('/') + key + code
                                  + QStringLiteral(".qm")))
                return code;
        }
    }
    return QStringLiteral("en");
}

bool LocalisationTools::currentLanguageMatch(const QString &code)
{
    const QString name = QLocale().name();
    // The added underscore keeps the match to whole codes: under fr_FR, "fr" and "fr_FR" match,
    // "fr_CA" does not.
    return name.compare(code, Qt::CaseInsensitive) == 0
           || name.startsWith(code + QLatin1Char('_'), Qt::CaseInsensitive);
}

QString LocalisationTools::translateQt(const char *context, const char *sourceText)
{
    return QCoreApplication::translate(context, sourceText);
}

QString LocalisationTools::trQtWindowTitle(QtMessages message)
{
    return windowTitleOfMenuText(trQtMessages(message));
}

QString LocalisationTools::windowTitleOfMenuText(const QString &text)
{
    QString title = text;
    // "&&" is a shown ampersand; a single one marks the mnemonic.
    title.replace(QLatin1String("&&"), QString(QChar(0)));
    // The pairs are held as NUL characters meanwhile, so this removes the mnemonic marks alone:
    // "Find && &Replace..." ends as "Find & Replace".
    title.remove(QLatin1Char('&'));
    title.replace(QChar(0), QLatin1Char('&'));
    if (title.endsWith(QLatin1String("...")))
        title.chop(3);
    else if (title.endsWith(QChar(0x2026)))
        title.chop(1);
    title = title.trimmed();
    // A text made of nothing but marks, such as "...", is returned unchanged rather than as an
    // empty title.
    return title.isEmpty() ? text : title;
}

QString LocalisationTools::trQtMessages(QtMessages message)
{
    const QString appName = CoreApplicationUtils::applicationGuiName();
    // The contexts and source texts are lookup keys into Qt's translation files and must match
    // them to the letter; an unknown pair comes back as the English source text. Mnemonics and
    // ellipses are left in.
    switch (message) {
    case MsgPreferences: return translateQt("MAC_APPLICATION_MENU", "Preferences...");
    case MsgAbout: return translateQt("MAC_APPLICATION_MENU", "About %1").arg(appName);
    case MsgOk: return translateQt("QPlatformTheme", "Ok");
    case MsgCancel: return translateQt("QPlatformTheme", "Cancel");
    case MsgClose: return translateQt("QPlatformTheme", "Close");
    case MsgQuit: return translateQt("MAC_APPLICATION_MENU", "Quit %1").arg(appName);
    case MsgWizardDone: return translateQt("QWizard", "Done");
    case MsgWizardNext: return translateQt("QWizard", "&Next >");
    case MsgWizardBack: return translateQt("QWizard", "< &Back");
    case MsgDelete: return translateQt("QShortcut", "Delete");
    case MsgCut: return translateQt("QCocoaMenuItem", "Cut");
    case MsgCopy: return translateQt("QCocoaMenuItem", "Copy");
    case MsgPaste: return translateQt("QCocoaMenuItem", "Paste");
    case MsgSelectAll: return translateQt("QCocoaMenuItem", "Select All");
    case MsgSearch: return translateQt("QShortcut", "Search");
    case MsgSave: return translateQt("QPlatformTheme", "Save");
    case MsgApply: return translateQt("QPlatformTheme", "Apply");
    case MsgReset: return translateQt("QPlatformTheme", "Reset");
    case MsgAllFiles: return translateQt("QFileDialog", "All Files (*)");
    case MsgPictures: return translateQt("QStandardPaths", "Pictures");
    case MsgListView: return translateQt("QFileDialog", "List View");
    case MsgDetailView: return translateQt("QFileDialog", "Detail View");
    case MsgRename: return translateQt("QFileDialog", "&Rename");
    case MsgFileDelete: return translateQt("QFileDialog", "Delete");
    case MsgCreateNewFolder: return translateQt("QFileDialog", "Create New Folder");
    // The %1 stays in the result for the caller to fill with the name.
    case MsgConfirmDelete: return translateQt("QFileDialog", "Are you sure you want to delete '%1'?");
    // These two are looked up in this class's own context, so their translations come from the
    // program's files.
    case MsgDuplicate: return tr("Duplicate");
    case MsgUnselectAll: return tr("Unselect All");
    }
    return QString();
}
