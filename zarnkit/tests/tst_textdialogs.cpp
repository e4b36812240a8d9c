/*
 * Checks what the text dialogs show and that each dialog class remembers its own window size. Text
 * is read from the child widgets of a dialog that was only built; sizes come from runDialog, which
 * executes the dialog and ends it through a hook. The change log tests put a file, or a folder, at
 * the installed place and take it away afterwards. main points the settings at a scratch home, so
 * no size saved by an earlier run can spoil the expected defaults.
 */
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/About/CreditsDialog.h"
#include "zarnkit/TextDialogs/ChangeLogDialog.h"
#include "zarnkit/TextDialogs/TextDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Runs the dialog through the test hook: returns the size it opened with and, when asked,
// leaves it at another size.
QSize runDialog(Dialog &dialog, const QSize &leaveWith = QSize())
{
    QSize opened;
    // The hook runs inside exec, once the dialog has its opening size, and its result ends the
    // dialog. It refers to a local variable, so it is cleared before returning. The default
    // leaveWith is invalid, which leaves the size alone.
    DialogBase::setTestAnswerer([&opened, leaveWith](QDialog &shown) {
        opened = shown.size();
        if (leaveWith.isValid())
            shown.resize(leaveWith);
        return int(QDialog::Rejected);
    });
    dialog.exec();
    DialogBase::setTestAnswerer({});
    return opened;
}

} // namespace

class TestTextDialogs : public QObject
{
    Q_OBJECT
private slots:
    void shownText_data();
    void shownText();
    void eachDialogClassKeepsItsOwnSize();
    void changeLogSaysWhenItCannotBeShown();
    void changeLogSaysWhatIsSoOfItsFile_data();
    void changeLogSaysWhatIsSoOfItsFile();
};

void TestTextDialogs::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("shown");

    // Without the breaks, HTML would fold a line feed into a blank.
    QTest::newRow("html line feeds become breaks") << "first\nsecond" << false << "first\nsecond";
    // The break added between the paragraphs gives three line feeds in the plain text; the
    // paragraphs alone would give one.
    QTest::newRow("html paragraphs get an extra break") << "<p>one</p>\n<p>two</p>" << false << "one\n\n\ntwo";
    QTest::newRow("plain keeps tags and line feeds")
        << "<p>one</p>\n<b>two</b>" << true << "<p>one</p>\n<b>two</b>";
}

void TestTextDialogs::shownText()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFETCH(QString, shown);

    TextDialog dialog(nullptr, QStringLiteral("Title"), text, plain);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Title"));
    QVERIFY(dialog.minimumSize().width() >= 500 && dialog.minimumSize().height() >= 200);
    auto *browser = dialog.findChild<QTextBrowser *>();
    auto *edit = dialog.findChild<QPlainTextEdit *>();
    if (plain) {
        // Plain text uses another widget, so tags cannot be taken as markup.
        QVERIFY(!browser);
        QVERIFY(edit && edit->isReadOnly());
        QCOMPARE(edit->toPlainText(), shown);
    } else {
        QVERIFY(browser && browser->isReadOnly());
        // Links open in the desktop's browser, never inside the dialog.
        QVERIFY(browser->openExternalLinks());
        QCOMPARE(browser->toPlainText(), shown);
    }
}

// Sizes are kept per class. The change log opens at the default 850 by 650 and is left at 720 by
// 430, which the next one opens with; the credits and the plain text dialog still open at the
// default. The last change log shows that the credits' 610 by 333 did not overwrite its size.
void TestTextDialogs::eachDialogClassKeepsItsOwnSize()
{
    {
        ChangeLogDialog changeLog(nullptr, ChangeLogDialog::titleAction());
        QCOMPARE(runDialog(changeLog, QSize(720, 430)), QSize(850, 650));
    }
    {
        ChangeLogDialog again(nullptr, ChangeLogDialog::titleAction());
        QCOMPARE(runDialog(again), QSize(720, 430));
    }
    {
        CreditsDialog credits(nullptr, CreditsDialog::titleAction());
        QCOMPARE(runDialog(credits, QSize(610, 333)), QSize(850, 650));
    }
    {
        TextDialog plainDialog(nullptr, QStringLiteral("Text"), QStringLiteral("text"), true);
        QCOMPARE(runDialog(plainDialog), QSize(850, 650));
    }
    ChangeLogDialog last(nullptr, ChangeLogDialog::titleAction());
    QCOMPARE(runDialog(last), QSize(720, 430));
}

// The installed change log is shown as it is; without it, the dialog says so rather than open
// empty. The program's data holds the change log in both languages.
void TestTextDialogs::changeLogSaysWhenItCannotBeShown()
{
    const QString installed = ApplicationUtils::pathVersion() + QStringLiteral("changes_en.html");
    // Declared before the checks, so an early return from a failed one still removes the file; a
    // leftover would spoil the next test.
    const auto removed = qScopeGuard([installed] { QFile::remove(installed); });
    QVERIFY(!QFileInfo::exists(installed));
    const auto shownBy = [](Dialog &dialog) {
        const auto *browser = dialog.findChild<QTextBrowser *>();
        return browser ? browser->toPlainText() : QString();
    };
    {
        ChangeLogDialog dialog(nullptr, ChangeLogDialog::titleAction());
        QCOMPARE(shownBy(dialog),
                 QStringLiteral("The change log of this version cannot be shown: its file is missing from the installation."));
    }
    // The line feed has to come out as a break, as shownText checks for other HTML.
    QVERIFY(TestSupport::writeFile(installed, "<b>v9</b>\n- mended"));
    {
        ChangeLogDialog dialog(nullptr, ChangeLogDialog::titleAction());
        QCOMPARE(shownBy(dialog), QStringLiteral("v9\n- mended"));
    }
    for (const QString &name : {QStringLiteral("changes_en.html"), QStringLiteral("changes_fr.html")}) {
        // Each shipped file must name the version being built: the literal "v" is joined to the
        // version macro at compile time.
        const QByteArray shipped = TestSupport::readFile(TestSupport::programDataDir() + QStringLiteral("version/") + name);
        QVERIFY2(shipped.contains("v" SITELUNE_VERSION), qPrintable(name));
    }
}

void TestTextDialogs::changeLogSaysWhatIsSoOfItsFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    QTest::newRow("empty") << "empty" << "The change log of this version cannot be shown: its file %1 is empty.";
    // White space alone counts as empty.
    QTest::newRow("blank") << "blank" << "The change log of this version cannot be shown: its file %1 is empty.";
    // Ends at the open bracket: the reason that follows is left out, and the test compares only
    // the beginning.
    QTest::newRow("a folder in its place")
        << "folder" << "The change log of this version cannot be shown: its file %1 cannot be read (";
}

// A change log file that is there but shows nothing is not called missing: the dialog and the
// settings sheet say what is so.
void TestTextDialogs::changeLogSaysWhatIsSoOfItsFile()
{
    QFETCH(QString, file);
    QFETCH(QString, said);
    const QString installed = ApplicationUtils::pathVersion() + QStringLiteral("changes_en.html");
    const auto removed = qScopeGuard([installed] {
        // Either a folder or a file may lie there, so both removals are tried; the one that does
        // not fit does nothing.
        QDir(installed).removeRecursively();
        QFile::remove(installed);
    });
    if (file == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(installed));
    else
        QVERIFY(TestSupport::writeFile(installed, file == QLatin1String("blank") ? " \n\t\n" : ""));

    ChangeLogDialog dialog(nullptr, ChangeLogDialog::titleAction());
    const auto *browser = dialog.findChild<QTextBrowser *>();
    QVERIFY(browser);
    const QString shown = browser->toPlainText();
    QVERIFY2(shown.startsWith(said.arg(QDir::toNativeSeparators(installed))), qPrintable(shown));
    // Only with this variable set is the dialog shown and a picture saved in that folder;
    // otherwise no window opens.
    const QString folder = qEnvironmentVariable("SL_TEXTDIALOGS_PICTURES");
    if (!folder.isEmpty()) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(folder + QStringLiteral("/changelog_") + file + QStringLiteral(".png"));
    }
    QVERIFY(!shown.contains(QStringLiteral("missing")));
    QCOMPARE(ChangeLogDialog::installedChangelog().contains(QStringLiteral("missing")), false);
}

int main(int argc, char *argv[])
{
    // The saved geometry goes to the settings folder of a scratch home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestTextDialogs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textdialogs.moc"
