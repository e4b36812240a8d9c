/*
 * Checks what is already in place before an application object exists and what a first start does.
 * main asks for a serializable object by its tag, notes the class name in a global, starts a log
 * capture, removes the settings file and only then builds QApplication and runs the tests. The
 * test slots read the results through the two globals. The capture is declared outside the block
 * that holds the application, so it still records while that object is destroyed and main can look
 * for the exit message afterwards.
 */
#include "platform/log/Log.h"
#include "Serializable/Serializable.h"
#include "testsupport/LogCapture.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <cstdio>
#include <memory>

// What the library sets up while it is loaded and while the application object is built,
// started without a user settings file (a first start).
namespace {
QString sClassBeforeApplication;
LogCapture *sCapture = nullptr;
} // namespace

class TestLoadTime : public QObject
{
    Q_OBJECT
private slots:
    void classesAreRegisteredBeforeTheApplication()
    {
        QCOMPARE(sClassBeforeApplication, QStringLiteral("TagItemLocalization"));
    }

    void firstStartKeepsTheSystemLanguageSilently()
    {
        QVERIFY(!QFile::exists(UserApplicationSettings::filePathSettings()));
        QVERIFY(!LocalisationTools::currentLanguageMatch(QStringLiteral("fr")));
        QVERIFY2(sCapture->texts(LogFailure).isEmpty(), qPrintable(sCapture->texts(LogFailure).join('\n')));
        QVERIFY(sCapture->texts(LogProgrammingError).isEmpty());
    }
};

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    {
        // A null result leaves the global name empty, so the first test then fails on its
        // comparison instead of crashing here.
        const std::unique_ptr<Serializable> object(
            Serializable::newInstanceFromString(QStringLiteral("<TagLocalization/>")));
        if (object)
            sClassBeforeApplication = object->className();
    }
    LogCapture capture;
    sCapture = &capture;
    QFile::remove(UserApplicationSettings::filePathSettings());
    int result = 0;
    {
        QApplication app(argc, argv);
        TestLoadTime test;
        result = QTest::qExec(&test, argc, argv);
    }
    // The exit routine registered at start-up runs with the application object's end.
    if (!capture.contains(QStringLiteral("The application uses no userSettings"), LogProgrammingError)) {
        // Returning 1 here overrides the test result, so a run whose tests all pass still fails
        // when the message is absent.
        std::fprintf(stderr, "FAIL: the user settings exit routine did not run\n");
        return 1;
    }
    return result;
}

#include "tst_loadtime.moc"
