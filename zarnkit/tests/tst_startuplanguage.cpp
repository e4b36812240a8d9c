/*
 * Writes a settings file with one saved language, builds the application on top of it and checks
 * which language came out. The order in main carries the test: save, start capturing the log,
 * build the QApplication, then note the locale. The test class reads what main left in the three
 * globals. With "fr" saved, the locale and Qt's messages must be French; with another value a
 * failure must be logged and the locale must not take that language.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

// The language saved in the user settings is applied while the application object is built,
// before any window exists. Built once per saved language (SL_TEST_VARIANT).
namespace {
LogCapture *sCapture = nullptr;
QString sSettingsFile;
QString sLocaleAtStart;
} // namespace

class TestStartupLanguage : public QObject
{
    Q_OBJECT
private slots:
    void savedLanguageIsAppliedAtStart()
    {
        const QString saved = QStringLiteral(SL_TEST_VARIANT);
        if (saved == QLatin1String("fr")) {
            QVERIFY2(sLocaleAtStart.startsWith(QLatin1String("fr")), qPrintable(sLocaleAtStart));
            QCOMPARE(LocalisationTools::trQtMessages(LocalisationTools::MsgDuplicate), QStringLiteral("Dupliquer"));
            QVERIFY(!sCapture->contains(QStringLiteral("cannot be loaded"), LogFailure));
        } else {
            QVERIFY(sCapture->contains(QStringLiteral("Language ") + saved + QStringLiteral(" cannot be loaded !"),
                                       LogFailure));
            QVERIFY(!sLocaleAtStart.startsWith(saved));
        }
    }

    void savedFileIsWellFormed()
    {
        SL_REQUIRE_PROGRAM(xmllint, "xmllint");
        QVERIFY(QFileInfo::exists(sSettingsFile));
        const auto checked = TestSupport::run(xmllint, {QStringLiteral("--noout"), sSettingsFile});
        QVERIFY2(checked.exitCode == 0, checked.err.constData());
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // German differs from the saved "fr", so a French locale at start can only come from the
    // settings and not from the environment.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    {
        UserApplicationSettings settings;
        settings.setPreferedLang(QStringLiteral(SL_TEST_VARIANT));
        if (!settings.saveSettings())
            qFatal("cannot write the settings file");
    }
    // Has to exist before the QApplication, since a language that cannot be loaded is logged while
    // that object is built.
    LogCapture capture;
    sCapture = &capture;
    QApplication app(argc, argv);
    sLocaleAtStart = QLocale().name();
    sSettingsFile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/Zarnovia/Sitelune/user_settings.xml");
    TestStartupLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startuplanguage.moc"
