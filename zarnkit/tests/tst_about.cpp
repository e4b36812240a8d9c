/*
 * Tests the about dialog, the credits dialog and the panel that opens below the control under the
 * mouse pointer. Qt Test runs the private slots, feeds a test from its _data slot and calls
 * cleanup() after every row. The panel tests start from openPanelBelow(), which shows a main
 * window, puts the pointer on a button and returns the panel in a QPointer, so that the panel's
 * deletion shows as null. main() redirects the home folder before the application object exists.
 */
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/About/AboutDialog.h"
#include "zarnkit/About/CreditsDialog.h"
#include "zarnkit/About/MenuExtentedWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {

// The timer is recognised by its interval of 200 ms among the panel's direct children, so a new
// delay in the panel has to be repeated here. Returns null when none matches.
QTimer *closeTimer(QWidget *panel)
{
    const auto timers = panel->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTimer *timer : timers) {
        if (timer->interval() == 200)
            return timer;
    }
    return nullptr;
}

// The event goes straight to the panel and is handled before sendEvent() returns, so the tests do
// not depend on the window system moving the focus.
void deactivate(QWidget *panel)
{
    QEvent event(QEvent::WindowDeactivate);
    QApplication::sendEvent(panel, &event);
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void aboutTexts_data();
    void aboutTexts();
    void aboutIconFitsAndIsPaintedCentred();
    void creditsShowTheDataFile();

    void panelPlacement_data();
    void panelPlacement();
    void panelClosesAfterLosingFocus();
    void dragKeepsThePanelUntilItEnds();
    void minimisingTheMainWindowClosesThePanel();
    void acceptAndRejectClose_data();
    void acceptAndRejectClose();

private:
    // A main window at a known place with one control: the panel opens below it.
    QPointer<MenuExtentedWidget> openPanelBelow(const QRect &controlGeometry);

    QMainWindow *mMainWindow = nullptr;
};

void TestAbout::initTestCase()
{
    // The credits page is delivered in the data folder beside the executable.
    const QString dataDir = ApplicationUtils::pathDatas();
    QVERIFY(QDir().mkpath(dataDir));
    QFile source(TestSupport::sourcePath(QStringLiteral("data/credits.html")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // QSaveFile puts the page in place at commit(), so a failed copy leaves no half-written file
    // for the credits test.
    QSaveFile target(dataDir + QStringLiteral("credits.html"));
    QVERIFY(target.open(QIODevice::WriteOnly));
    // Comparing with the size of the source catches a short read as well as a failed write, which
    // returns -1.
    QVERIFY(target.write(source.readAll()) == source.size());
    QVERIFY(target.commit());
}

void TestAbout::cleanup()
{
    // Runs after failed tests too. For tests that open no window the pointer is null, and deleting
    // it does nothing.
    delete mMainWindow;
    mMainWindow = nullptr;
}

void TestAbout::aboutTexts_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("versionText");

    QTest::newRow("without revision") << "" << "Version <b>2.5.1</b>";
    QTest::newRow("with revision") << "r4821" << "Version <b>2.5.1</b> (r4821)";
}

void TestAbout::aboutTexts()
{
    QFETCH(QString, revision);
    QFETCH(QString, versionText);

    // Version and revision have to be set before the dialog is built, since its labels are checked
    // right after construction.
    CoreApplicationUtils::setApplicationVersion(QStringLiteral("2.5.1"));
    CoreApplicationUtils::setApplicationRevision(revision);
    AboutDialog dialog;
    QVERIFY(dialog.windowTitle().isEmpty());
    QCOMPARE(dialog.size(), QSize(300, 200));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    auto *name = dialog.findChild<QLabel *>(QStringLiteral("label_name"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Sitelune"));
    QVERIFY(name->font().bold());
    QCOMPARE(name->font().pixelSize(), 14);

    auto *version = dialog.findChild<QLabel *>(QStringLiteral("label_version"));
    QVERIFY(version);
    QCOMPARE(version->text(), versionText);
    QCOMPARE(version->textFormat(), Qt::RichText);
    QVERIFY(version->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(version->font().pixelSize(), 12);

    QCOMPARE(AboutDialog::titleAction(), QStringLiteral("About Sitelune"));
}

void TestAbout::aboutIconFitsAndIsPaintedCentred()
{
    // The test's application icon is 140 x 70 and plain red.
    AboutDialog dialog;
    auto *placeholder = dialog.findChild<QLabel *>(QStringLiteral("label_icon"));
    QVERIFY(placeholder);
    // The icon is expected at half its size, 70 x 35, which keeps its 2:1 proportions.
    QCOMPARE(placeholder->size(), QSize(70, 35));
    // The label only reserves the place: it holds no pixmap, so the red pixels found below are not
    // drawn from it.
    QVERIFY(placeholder->pixmap(Qt::ReturnByValue).isNull());

    // A layout is normally computed when the dialog is shown. Activating it by hand gives the
    // label its final position before its geometry is read.
    dialog.layout()->activate();
    const QImage shot = dialog.grab().toImage();
    const int centreX = dialog.width() / 2;
    const int iconY = placeholder->geometry().center().y();
    const QColor red(Qt::red);
    QCOMPARE(shot.pixelColor(centreX, iconY), red);
    // An icon 70 wide reaches 35 pixels to either side of the centre, so 33 lies inside and 40
    // outside. With a height of 35 it reaches about 17 upwards, so 20 above the centre is outside
    // as well.
    QCOMPARE(shot.pixelColor(centreX - 33, iconY), red);
    QCOMPARE(shot.pixelColor(centreX + 33, iconY), red);
    QVERIFY(shot.pixelColor(centreX - 40, iconY) != red);
    QVERIFY(shot.pixelColor(centreX + 40, iconY) != red);
    QVERIFY(shot.pixelColor(centreX, iconY - 20) != red);
}

void TestAbout::creditsShowTheDataFile()
{
    QCOMPARE(CreditsDialog::titleAction(), QStringLiteral("Thanks"));
    CreditsDialog dialog(nullptr, CreditsDialog::titleAction());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Thanks"));
    auto *browser = dialog.findChild<QTextBrowser *>();
    QVERIFY(browser);
    QVERIFY(browser->openExternalLinks());
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Sitelune is built with the help of free software")));
    QVERIFY(browser->toHtml().contains(QStringLiteral("href=\"https://curl.se/libcurl/\"")));
    // With this variable set to a folder, the dialog is also shown, scrolled to its end and saved
    // there as a picture; otherwise it is never shown.
    const QString folder = qEnvironmentVariable("SL_ABOUT_PICTURES");
    if (!folder.isEmpty()) {
        dialog.resize(700, 520);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
        dialog.grab().save(folder + QStringLiteral("/credits.png"));
    }
    // The social bar's icons are the set's pictures drawn in white: their licence asks that the
    // change be said, with a link to the licence.
    const QString text = browser->toPlainText();
    const int icons = text.indexOf(QStringLiteral("Font Awesome Free icons by Fonticons"));
    QVERIFY(icons >= 0);
    // Cuts the text from the name of the icons to the end of its line, so that the two phrases
    // must stand beside the name and not elsewhere on the page.
    const QString line = text.mid(icons, text.indexOf(QLatin1Char('\n'), icons) - icons);
    QVERIFY2(line.contains(QStringLiteral("changed from the originals")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("drawn in white")), qPrintable(line));
    QVERIFY(browser->toHtml().contains(QStringLiteral("href=\"https://creativecommons.org/licenses/by/4.0/\"")));
}

QPointer<MenuExtentedWidget> TestAbout::openPanelBelow(const QRect &controlGeometry)
{
    mMainWindow = new QMainWindow;
    auto *central = new QWidget(mMainWindow);
    mMainWindow->setCentralWidget(central);
    auto *control = new QPushButton(QStringLiteral("Open"), central);
    control->setGeometry(controlGeometry);
    mMainWindow->setGeometry(100, 100, 400, 300);
    mMainWindow->show();
    if (!QTest::qWaitForWindowExposed(mMainWindow))
        return nullptr;
    // The panel takes its position and width from the control under the pointer, so the pointer
    // must be on the button before the panel is built.
    QCursor::setPos(control->mapToGlobal(control->rect().center()));
    // Another window above the button, or a platform that does not let the pointer be moved, ends
    // here with null, and the caller fails at its first check instead of at a puzzling position.
    if (QApplication::widgetAt(QCursor::pos()) != control)
        return nullptr;
    return new MenuExtentedWidget(mMainWindow);
}

void TestAbout::panelPlacement_data()
{
    QTest::addColumn<QRect>("control");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("towardsLeft");

    QTest::newRow("narrow control gives 100") << QRect(10, 10, 60, 20) << 100 << false;
    QTest::newRow("wide control gives its width") << QRect(10, 10, 240, 20) << 240 << false;
    // The window is 400 wide. A panel of 100 starting at x 340 would reach 440, so it is expected
    // to the left of that point, from 240 to 340.
    QTest::newRow("beyond the right edge opens left") << QRect(340, 10, 50, 20) << 100 << true;
    // The width fits here, as 150 + 100 is 250, but the control ends at y 280 and a panel 50 high
    // would reach 330 in a window of 300. This turns the panel to the left too.
    QTest::newRow("beyond the bottom edge opens left") << QRect(150, 260, 50, 20) << 100 << true;
}

void TestAbout::panelPlacement()
{
    QFETCH(QRect, control);
    QFETCH(int, width);
    QFETCH(bool, towardsLeft);

    QPointer<MenuExtentedWidget> panel = openPanelBelow(control);
    QVERIFY2(panel, "no control under the mouse pointer");
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isWindow());
    QVERIFY(panel->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(panel->size(), QSize(width, 50));

    // bottomLeft() of a QRect is the last row inside it, so one is added to reach the first row
    // below: for y 10 and height 20, 29 + 1 gives 30. The rectangle is relative to the central
    // widget, which therefore does the mapping.
    const QPoint anchor = mMainWindow->centralWidget()->mapToGlobal(control.bottomLeft() + QPoint(0, 1));
    const QPoint expected = towardsLeft ? anchor - QPoint(width, 0) : anchor;
    // Never moved up, even when it reaches below the main window.
    QCOMPARE(panel->pos(), expected);
}

void TestAbout::panelClosesAfterLosingFocus()
{
    QPointer<MenuExtentedWidget> panel = openPanelBelow(QRect(10, 10, 60, 20));
    QVERIFY(panel);
    QTimer *timer = closeTimer(panel);
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 200);
    QVERIFY(!timer->isActive());

    deactivate(panel);
    QVERIFY(timer->isActive());
    // QTRY_VERIFY keeps the event loop running until the condition holds or its time is up, which
    // lets the timer fire and the deferred deletion take place.
    QTRY_VERIFY(panel.isNull());
}

void TestAbout::dragKeepsThePanelUntilItEnds()
{
    QPointer<MenuExtentedWidget> panel = openPanelBelow(QRect(10, 10, 60, 20));
    QVERIFY(panel);
    // The slot is called by its name; a name the panel does not know makes invokeMethod() return
    // false, and the test fails here.
    QVERIFY(QMetaObject::invokeMethod(panel, "onButtonDragEnter"));
    QVERIFY(panel->isHidden());

    deactivate(panel);
    QVERIFY(!closeTimer(panel)->isActive());
    // A panel that closes is deleted through a deferred event. Delivering such events now would
    // remove a panel closed by mistake, so the next check tells a hidden panel from a closed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel);

    QVERIFY(QMetaObject::invokeMethod(panel, "onButtonDragFinished"));
    // The event loop does not run in between, so the end of the drag must close the panel directly
    // and not through the 200 ms timer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.isNull());
}

void TestAbout::minimisingTheMainWindowClosesThePanel()
{
    QPointer<MenuExtentedWidget> panel = openPanelBelow(QRect(10, 10, 60, 20));
    QVERIFY(panel);
    // Maximising is a change of window state as well; the panel has to outlive it, which shows
    // that it reacts to minimising in particular.
    mMainWindow->setWindowState(Qt::WindowMaximized);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel);

    mMainWindow->setWindowState(Qt::WindowMinimized);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.isNull());
}

void TestAbout::acceptAndRejectClose_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::newRow("accept") << QByteArray("accept");
    QTest::newRow("reject") << QByteArray("reject");
    // This slot is called directly, without waiting for the timer, and must close the panel as the
    // other two do.
    QTest::newRow("delayed close") << QByteArray("delayedClose");
}

void TestAbout::acceptAndRejectClose()
{
    QFETCH(QByteArray, slot);
    QPointer<MenuExtentedWidget> panel = openPanelBelow(QRect(10, 10, 60, 20));
    QVERIFY(panel);
    QVERIFY(QMetaObject::invokeMethod(panel, slot.constData()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.isNull());
}

int main(int argc, char *argv[])
{
    // Settings of the panels and dialogs go to a scratch home.
    QTemporaryDir home;
    // Set before QApplication is constructed, so that start-up code already sees the scratch
    // folder. The folder object is declared before the application and thus destroyed after it, so
    // it still exists for anything written while the application ends.
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestAbout test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
