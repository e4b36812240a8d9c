/*
 * Checks how the program finds its translation files, switches language and falls back, using real
 * .qm files in a folder beside the test program. main() sets a German environment before the
 * application object exists, init() resets the application code, name and default locale, and each
 * test then switches language and reads single texts to see which translation answered. Installed
 * translators are global and outlive a test, so a test that needs the bare source texts clears
 * them first. The fixtures mark some English texts with "(en)", which tells an English translation
 * apart from an untranslated source text.
 */
#include "testsupport/LogCapture.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarncommon/Localisation/LocalizationUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// The protected steps of switching languages.
class Tools : public LocalisationTools
{
public:
    using LocalisationTools::applicationTranslationKeys;
    using LocalisationTools::clearAppTranslators;
    using LocalisationTools::loadDefaultLanguage;
    using LocalisationTools::pathFile_QM;
};

// The languages folder of the tests holds app_de.qm, app_en.qm and app_fr.qm, built from
// fixtures/languages/; the system language is German (see main()).
class TestLocalisation : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these three by name: the first runs once before all tests, init() before each
    // test function and each data row, the last once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // The other private slots run as tests in this order; a slot ending in _data only supplies the
    // rows for the slot whose name it extends.
    void findLanguagesFromTranslationMask();
    void applicationLanguages();
    void translationKeys();
    void translationKeysFromFileNames();
    void pathFile_QM_data();
    void pathFile_QM();
    void loadDefaultLanguage();

    void changeApplicationLanguage_data();
    void changeApplicationLanguage();
    void unknownLanguageFallsBackToSystem();
    void emptyCodeSwitchesToSystem();
    void changeApplicationLanguageByLocale();
    void qtTextsFollowTheProgramsLanguage_data();
    void qtTextsFollowTheProgramsLanguage();

    void trQtMessagesUntranslated_data();
    void trQtMessagesUntranslated();
    void currentLanguageMatch_data();
    void currentLanguageMatch();

    void currentSystemLangCode();
    void isoLangCodeToString_data();
    void isoLangCodeToString();

private:
    // Path of the languages folder, set once in initTestCase(). It ends with "/", so file names
    // and subfolders are appended to it directly.
    QString mLanguages;
};

void TestLocalisation::initTestCase()
{
    mLanguages = ApplicationUtils::pathLanguages();
    QCOMPARE(mLanguages, QCoreApplication::applicationDirPath() + QStringLiteral("/data/languages/"));
    // A failure in initTestCase() makes Qt Test skip the remaining tests, so a missing fixture
    // gives one clear message instead of many puzzling text differences.
    for (const char *code : {"de", "en", "fr"}) {
        const QString file = mLanguages + QStringLiteral("app_%1.qm").arg(QLatin1String(code));
        QVERIFY2(QFile::exists(file), qPrintable(file + QStringLiteral(" is missing: build the test target")));
    }
}

// Installed translators are not reset here: a test starts with those the test before it left.
void TestLocalisation::init()
{
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeUndefined);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Editor"));
    // changeApplicationLanguage() also changes the default locale, so without this line a test
    // would start with the locale of the preceding one.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestLocalisation::cleanupTestCase()
{
    Tools::clearAppTranslators();
}

// Languages and keys found in the folder

void TestLocalisation::findLanguagesFromTranslationMask()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The names are written unsorted, while the expected list is sorted. "app_pt_BR.qm" must give
    // "pt_BR", country included, and the .ts file must not add "es" although its prefix fits.
    for (const char *name : {"app_fr.qm", "app_pt_BR.qm", "app_de.qm", "app_zh_CN.qm", "qtbase_fr.qm",
                             "app_es.ts", "notes.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString folder = dir.path() + QLatin1Char('/');
    QCOMPARE(LocalisationTools::findLanguagesFromTranslationMask(folder, QStringLiteral("app_")),
             (QStringList{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt_BR"), QStringLiteral("zh_CN")}));
    // The same folder searched with another prefix gives just the language of "qtbase_fr.qm".
    QCOMPARE(LocalisationTools::findLanguagesFromTranslationMask(folder, QStringLiteral("qtbase_")),
             QStringList{QStringLiteral("fr")});
    // A folder that does not exist gives an empty list rather than an error.
    QCOMPARE(LocalisationTools::findLanguagesFromTranslationMask(dir.filePath(QStringLiteral("missing")),
                                                                 QStringLiteral("app_")),
             QStringList());
}

void TestLocalisation::applicationLanguages()
{
    QStringList names;
    for (const QLocale &locale : LocalisationTools::applicationLanguages())
        names << locale.name();
    // The file names carry a language alone; QLocale adds its default country, so app_en.qm is
    // listed as en_US and app_de.qm as de_DE.
    QCOMPARE(names, (QStringList{QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("fr_FR")}));
}

void TestLocalisation::translationKeys()
{
    // The three app_ files share one key, which is listed once. Qt's key comes first, and this
    // order matters to unknownLanguageFallsBackToSystem(), which expects the log lines in it.
    QCOMPARE(Tools::applicationTranslationKeys(), (QStringList{QStringLiteral("qtbase_"), QStringLiteral("app_")}));
}

void TestLocalisation::translationKeysFromFileNames()
{
    // Names only matter here: empty files beside the fixtures, removed whatever happens.
    const QStringList extra{QStringLiteral("app_pt_BR.qm"), QStringLiteral("my_app_fr.qm"),
                            QStringLiteral("noseparator.qm"), QStringLiteral("qtbase_de.qm"),
                            QStringLiteral("other_x.ts")};
    // The guard must exist before the first file is made: a failing QVERIFY returns from the
    // function at once, and a leftover my_app_fr.qm would add a key in later tests.
    const auto removeExtra = qScopeGuard([&]() {
        for (const QString &name : extra)
            QFile::remove(mLanguages + name);
    });
    for (const QString &name : extra) {
        QFile file(mLanguages + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // "app_pt_BR.qm" gives "app_", so the key does not end at the last underscore, and
    // "my_app_fr.qm" gives "my_app_", so it does not end at the first one either. "noseparator.qm"
    // and "other_x.ts" give no key.
    const QStringList keys = Tools::applicationTranslationKeys();
    // value(0) yields an empty string for an empty list, so this check fails before begin() + 1
    // below could step past the end.
    QCOMPARE(keys.value(0), QStringLiteral("qtbase_"));
    // The added qtbase_de.qm gives the key that is listed anyway; it must not appear twice.
    QCOMPARE(keys.count(QStringLiteral("qtbase_")), 1);
    const QSet<QString> rest(keys.begin() + 1, keys.end());
    QCOMPARE(rest, (QSet<QString>{QStringLiteral("app_"), QStringLiteral("my_app_")}));
    // A set hides duplicates, so the length is checked too: qtbase_, app_ and my_app_ make 3.
    QCOMPARE(keys.size(), 3);
}

void TestLocalisation::pathFile_QM_data()
{
    QTest::addColumn<QString>("key");
    // Part added to the languages folder; empty where the files lie in that folder itself.
    QTest::addColumn<QString>("subfolder");
    QTest::newRow("qt") << "qt_" << "qt/";
    QTest::newRow("qtbase") << "qtbase_" << "qtbase/";
    QTest::newRow("application") << "app_" << "";
    // The key is compared whole, so a missing underscore, or capitals as in the next row, leads to
    // the languages folder and not to Qt's subfolder.
    QTest::newRow("qtbase without separator") << "qtbase" << "";
    QTest::newRow("case matters") << "QT_" << "";
}

void TestLocalisation::pathFile_QM()
{
    QFETCH(QString, key);
    QFETCH(QString, subfolder);
    QCOMPARE(Tools::pathFile_QM(key), mLanguages + subfolder);
}

void TestLocalisation::loadDefaultLanguage()
{
    // Capturing starts before the first load, so the checks below see each record these calls
    // write.
    LogCapture log;
    QVERIFY(Tools::loadDefaultLanguage(QStringLiteral("app_")));
    QVERIFY(log.records().isEmpty());
    // The "(en)" mark shows that app_en.qm answered, not the source text.
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgUnselectAll), QStringLiteral("Unselect All (en)"));

    // A missing English file is logged, except Qt's own.
    QVERIFY(!Tools::loadDefaultLanguage(QStringLiteral("qtbase_")));
    QVERIFY(log.records().isEmpty());
    QVERIFY(!Tools::loadDefaultLanguage(QStringLiteral("nokey_")));
    // cleanPath() drops the "/" at the end of mLanguages, which is then put back before the file
    // name. One line is expected in all, as neither app_ nor qtbase_ logged anything.
    QCOMPARE(log.texts(LogInfo),
             QStringList{QStringLiteral("ERROR reading :  ") + QDir::cleanPath(mLanguages) + QStringLiteral("/nokey_en.qm")});
    // With the translators gone the same message loses its "(en)" mark and comes back as the
    // source text.
    Tools::clearAppTranslators();
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgUnselectAll), QStringLiteral("Unselect All"));
}

// Switching languages

void TestLocalisation::changeApplicationLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("duplicate");
    QTest::addColumn<QString>("newFolder");
    QTest::newRow("French") << "fr" << "fr_FR" << "Dupliquer" << QString::fromUtf8("Créer un nouveau dossier");
    // The last column shows what happens to a text German does not supply: the English words
    // appear while "Duplizieren" is still German.
    QTest::newRow("German") << "de" << "de_DE" << "Duplizieren" << "Create New Folder";
    // There is no app_fr_BE.qm, so the French texts have to come from app_fr.qm, while the default
    // locale keeps its country and stays fr_BE.
    QTest::newRow("French of Belgium") << "fr_BE" << "fr_BE" << "Dupliquer" << QString::fromUtf8("Créer un nouveau dossier");
}

void TestLocalisation::changeApplicationLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, locale);
    QFETCH(QString, duplicate);
    QFETCH(QString, newFolder);

    LogCapture log;
    QVERIFY(LocalisationTools::changeApplicationLanguage(code));
    QCOMPARE(QLocale().name(), locale);
    // The match is made against the default locale, which the switch has just set, so a code given
    // to the switch matches afterwards, with or without a country.
    QVERIFY(LocalisationTools::currentLanguageMatch(code));

    // The chosen language comes first, English fills what it lacks.
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgDuplicate), duplicate);
    // This text is expected in English for each row, so English stays installed beneath the chosen
    // language.
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgUnselectAll), QStringLiteral("Unselect All (en)"));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgCreateNewFolder), newFolder);

    // Only the missing Qt translation is reported.
    for (const QString &line : log.texts(LogFailure)) {
        QVERIFY2(line.startsWith(QStringLiteral("can't load translation file ")), qPrintable(line));
        // For "fr" the one line allowed names qtbase/qtbase_fr.qm. A switch that logs no failure
        // passes as well, since the loop then has nothing to check.
        QVERIFY2(line.contains(QStringLiteral("qtbase/qtbase_") + code + QStringLiteral(".qm")), qPrintable(line));
    }
}

void TestLocalisation::unknownLanguageFallsBackToSystem()
{
    // Starting from French makes the later change to German visible; otherwise an unchanged
    // language could pass for a fallback.
    QVERIFY(LocalisationTools::changeApplicationLanguage(QStringLiteral("fr")));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgDuplicate), QStringLiteral("Dupliquer"));

    LogCapture log;
    // The result tells whether the requested language was loaded, so it is false although the
    // system language takes its place.
    QVERIFY(!LocalisationTools::changeApplicationLanguage(QStringLiteral("xx")));
    const QStringList keys = Tools::applicationTranslationKeys();
    const QStringList lines = log.texts(LogFailure);
    // Each key is tried once and fails once. The sizes are compared first so that lines.at(i)
    // stays in range below.
    QCOMPARE(lines.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        // For "app_" this is app_xx.qm directly in the languages folder, for "qtbase_" it is
        // qtbase/qtbase_xx.qm. cleanPath() removes the closing "/" so that exactly one is put
        // back.
        const QString file = QDir::cleanPath(Tools::pathFile_QM(keys.at(i))) + QLatin1Char('/') + keys.at(i)
                             + QStringLiteral("xx.qm");
        QCOMPARE(lines.at(i), QStringLiteral("can't load translation file  ") + file + QStringLiteral("  lang= xx"));
    }
    // The system language (German) replaced French.
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgDuplicate), QStringLiteral("Duplizieren"));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgUnselectAll), QStringLiteral("Unselect All (en)"));
}

void TestLocalisation::emptyCodeSwitchesToSystem()
{
    QVERIFY(LocalisationTools::changeApplicationLanguage(QStringLiteral("fr")));
    LogCapture log;
    // An empty code is a valid request for the system language: it succeeds and logs no failure,
    // whereas the unknown "xx" ends in the same German texts with false and one line per key.
    QVERIFY(LocalisationTools::changeApplicationLanguage(QString()));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgDuplicate), QStringLiteral("Duplizieren"));
    QVERIFY(log.texts(LogFailure).isEmpty());
}

void TestLocalisation::changeApplicationLanguageByLocale()
{
    LocalisationTools::changeApplicationLanguageByLocale(QLocale(QStringLiteral("fr_FR")));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgDuplicate), QStringLiteral("Dupliquer"));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgUnselectAll), QStringLiteral("Unselect All (en)"));
    // The default locale is left to the caller.
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));

    // A locale without a file leaves English.
    LocalisationTools::changeApplicationLanguageByLocale(QLocale(QStringLiteral("it_IT")));
    // Italian has no app_ file. The French text is gone, but German does not step in: choosing by
    // locale does not fall back to the system language as choosing by code does.
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgDuplicate), QStringLiteral("Duplicate (en)"));
}

void TestLocalisation::qtTextsFollowTheProgramsLanguage_data()
{
    // How the language is chosen: a code saved by the user, or a locale ("system" is German).
    QTest::addColumn<QString>("code");
    // When this is set the language is chosen by locale and the code column is not used; when it
    // is empty the code decides, even an empty one.
    QTest::addColumn<QString>("locale");
    // The same message is read twice: as a menu text with its "..." and as a window title without
    // it.
    QTest::addColumn<QString>("preferences");
    QTest::addColumn<QString>("title");
    // German Qt texts are at hand here, so a German "Einstellungen..." would show that Qt's texts
    // follow the system instead of the choice.
    QTest::newRow("English chosen on a German system") << "en" << "" << "Preferences..." << "Preferences";
    QTest::newRow("French chosen") << "fr" << "" << QString::fromUtf8("Préférences...") << QString::fromUtf8("Préférences");
    QTest::newRow("German chosen") << "de" << "" << "Einstellungen..." << "Einstellungen";
    QTest::newRow("the system's German") << "" << "" << "Einstellungen..." << "Einstellungen";
    // This row and the next both ask for Italian, which the program lacks. By locale the texts
    // stay English, by code they fall back to the German system.
    QTest::newRow("Qt's language the program lacks") << "" << "it_IT" << "Preferences..." << "Preferences";
    QTest::newRow("Qt's language alone chosen") << "it" << "" << "Einstellungen..." << "Einstellungen";
}

// Qt's own texts (qtbase_*.qm) speak the program's language, never a language of the system
// that the program's own texts do not: the window reads in one language.
void TestLocalisation::qtTextsFollowTheProgramsLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, locale);
    QFETCH(QString, preferences);
    QFETCH(QString, title);
    const QString qtFile = QDir::cleanPath(Tools::pathFile_QM(QStringLiteral("qtbase_"))) + QStringLiteral("/qtbase_de.qm");
    // Without this file the English rows could pass merely because no German Qt text was there to
    // slip in.
    QVERIFY2(QFile::exists(qtFile), qPrintable(qtFile + QStringLiteral(" is missing: build the test target")));
    // The result of the switch is left unchecked, since some rows name a language that has no
    // file.
    if (locale.isEmpty())
        LocalisationTools::changeApplicationLanguage(code);
    else
        LocalisationTools::changeApplicationLanguageByLocale(QLocale(locale));
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgPreferences), preferences);
    QCOMPARE(LocalisationTools::trQtWindowTitle(LocalisationTools::MsgPreferences), title);
}

// Texts

void TestLocalisation::trQtMessagesUntranslated_data()
{
    QTest::addColumn<int>("code");
    // Held as an int so that rows can also pass numbers that are no message at all, such as 28 and
    // -1.
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("about, no edition") << 0 << int(LocalisationTools::MsgAbout) << "About Editor";
    // An application code of 1 replaces the name "Editor" set in init() with the program's own
    // name.
    QTest::newRow("about, program") << 1 << int(LocalisationTools::MsgAbout) << "About Sitelune";
    QTest::newRow("quit") << 0 << int(LocalisationTools::MsgQuit) << "Quit Editor";
    QTest::newRow("preferences") << 0 << int(LocalisationTools::MsgPreferences) << "Preferences...";
    QTest::newRow("wizard next") << 0 << int(LocalisationTools::MsgWizardNext) << "&Next >";
    // The placeholder stays in the text for the caller to fill in.
    QTest::newRow("confirm delete keeps %1") << 0 << int(LocalisationTools::MsgConfirmDelete)
                                             << "Are you sure you want to delete '%1'?";
    QTest::newRow("all files") << 0 << int(LocalisationTools::MsgAllFiles) << "All Files (*)";
    QTest::newRow("duplicate") << 0 << int(LocalisationTools::MsgDuplicate) << "Duplicate";
    QTest::newRow("unselect all") << 0 << int(LocalisationTools::MsgUnselectAll) << "Unselect All";
    QTest::newRow("past the table") << 0 << 28 << "";
    QTest::newRow("negative") << 0 << -1 << "";
}

void TestLocalisation::trQtMessagesUntranslated()
{
    QFETCH(int, code);
    QFETCH(int, message);
    QFETCH(QString, expected);
    // Earlier tests leave their translators installed, and "Duplicate" would then come back as
    // "Duplicate (en)".
    Tools::clearAppTranslators();
    CoreApplicationUtils::setApplicationCode(code);
    QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::QtMessages(message)), expected);
}

void TestLocalisation::currentLanguageMatch_data()
{
    QTest::addColumn<QString>("defaultLocale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("expected");
    QTest::newRow("language of the locale") << "fr_FR" << "fr" << true;
    // The code may be the language alone or the whole locale name, compared without regard to
    // case.
    QTest::newRow("whole name, other case") << "fr_BE" << "fr_be" << true;
    QTest::newRow("upper-case language") << "fr_FR" << "FR" << true;
    QTest::newRow("other language") << "fr_FR" << "en" << false;
    // A code with a country needs that country: sharing the language "fr" is not enough.
    QTest::newRow("other country") << "fr_FR" << "fr_BE" << false;
    QTest::newRow("part of a language") << "fr_FR" << "f" << false;
    // The code must equal the language or the whole name; a mere beginning such as "en_U" of
    // "en_US" does not count.
    QTest::newRow("part of a country") << "en_US" << "en_U" << false;
}

void TestLocalisation::currentLanguageMatch()
{
    QFETCH(QString, defaultLocale);
    QFETCH(QString, code);
    QFETCH(bool, expected);
    QLocale::setDefault(QLocale(defaultLocale));
    QCOMPARE(LocalisationTools::currentLanguageMatch(code), expected);
}

void TestLocalisation::currentSystemLangCode()
{
    // The value comes from LC_ALL as set in main(): de_DE.UTF-8 loses its encoding and is written
    // in lower case.
    QCOMPARE(LocalizationUtils::currentSystemLangCode(), QStringLiteral("de_de"));
}

void TestLocalisation::isoLangCodeToString_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // A bare language is named in English; a code with a country, as in the later rows, is named
    // in the language itself and without the country.
    QTest::newRow("language in English") << "fr" << "French";
    QTest::newRow("German in English") << "de" << "German";
    QTest::newRow("with country, own name") << "fr_FR" << QString::fromUtf8("français");
    QTest::newRow("German with country") << "de_DE" << "Deutsch";
    QTest::newRow("Brazilian") << "pt_BR" << QString::fromUtf8("português");
}

void TestLocalisation::isoLangCodeToString()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(LocalizationUtils::isoLangCodeToString(code), expected);
}

// Written out instead of using a QTEST macro because the environment has to be set before the
// application object is made and the system locale is first read.
int main(int argc, char *argv[])
{
    // A German system, so that falling back to the system language shows in the texts.
    qputenv("LC_ALL", "de_DE.UTF-8");
    // An inherited LANGUAGE could name another interface language than LC_ALL does, so both are
    // fixed.
    qputenv("LANGUAGE", "de");
    QCoreApplication app(argc, argv);
    TestLocalisation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localisation.moc"
