#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/WebSynchronization/ServerTesting.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/TestSupport.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A synchronizer whose runs fail at once: its project folder does not exist, so a run
// reports its error without generating anything.
class FakeSynchronizer : public Synchronizer
{
public:
    bool failAtOnce(const QString &missingFolder)
    {
        preview(missingFolder, 3, false);
        const bool ended = wait(30000);
        QCoreApplication::processEvents();
        return ended && hasError();
    }
};

// A server on loopback that nothing answers on.
class ClosedPortFtpSettings : public FTPSettingsSerializable
{
public:
    explicit ClosedPortFtpSettings(quint16 port)
    {
        mProtocol = FTP;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = QStringLiteral("nobody");
        mPublicUrl = QStringLiteral("http://site.example/");
    }
};

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::white);
}

} // namespace

// The progress, stop and error overlay of preview and publish runs.
class TestProgressOverlay : public QObject
{
    Q_OBJECT
private slots:
    void progressFillsTheBar_data();
    void progressFillsTheBar();
    void runErrorAndLogViewer();
    void sharedErrorClosesInOneRound();
    void serverTestStoresItsOutcome();
};

void TestProgressOverlay::progressFillsTheBar_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("progress");
    QTest::newRow("5 of 0") << qint64(5) << qint64(0) << 0.0;
    QTest::newRow("5 of a negative total") << qint64(5) << qint64(-3) << 0.0;
    QTest::newRow("1 of 4") << qint64(1) << qint64(4) << 0.25;
}

void TestProgressOverlay::progressFillsTheBar()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(double, progress);

    Synchronizer synchronizer;
    FlatButtonProgressWidget widget;
    widget.resize(160, 40);
    widget.connectSynchronizer(&synchronizer);
    emit synchronizer.synchroStarted();
    QVERIFY(widget.isVisible() && widget.isActive());
    emit synchronizer.progress(done, total);
    QCOMPARE(widget.progress(), progress);

    // The bar's inner row: white up to the done part, the background after it.
    const QRect bar = widget.barRect();
    QVERIFY(bar.width() > 100);
    const QImage image = widget.grab().toImage();
    const int filled = int(bar.width() * progress);
    const int row = bar.top() + 1;
    if (filled > 2)
        QVERIFY(isWhite(image, bar.left() + filled / 2, row));
    QVERIFY(!isWhite(image, bar.left() + filled + 3, row));
    QVERIFY(!isWhite(image, bar.right() - 3, row));
    QVERIFY(widget.stopButton()->isVisibleTo(&widget));
    QVERIFY(!widget.closeButton()->isVisibleTo(&widget));

    QSignalSpy stop(&synchronizer, &Synchronizer::progressMessage);
    widget.stopButton()->click();
    QCOMPARE(stop.count(), 1);
    emit synchronizer.synchroStopped();
    QVERIFY(!widget.isVisible());
    QCOMPARE(widget.progress(), -1.0);
}

void TestProgressOverlay::runErrorAndLogViewer()
{
    Synchronizer synchronizer;
    FlatButtonProgressWidget widget;
    widget.resize(160, 40);
    widget.connectSynchronizer(&synchronizer);
    emit synchronizer.synchroStarted();
    emit synchronizer.progressMessage(QStringLiteral("Generating files..."));
    QCOMPARE(widget.toolTip(), QStringLiteral("Generating files..."));

    emit synchronizer.errorOccured();
    QVERIFY(widget.hasError() && widget.isActive() && widget.isVisible());
    QCOMPARE(widget.message(), QStringLiteral("Error occured\nClick to see"));
    QCOMPARE(widget.toolTip(), widget.message());
    QVERIFY(widget.closeButton()->isVisibleTo(&widget));
    QVERIFY(!widget.stopButton()->isVisibleTo(&widget));
    QVERIFY(widget.textRect().right() < widget.closeButton()->geometry().left());

    FlatButtonProgressWidget copy;
    copy.copyStateFrom(&widget);
    QVERIFY(copy.hasError() && copy.isVisible());

    // A click on the error shows the log, whatever the error.
    QStringList shown;
    ModalAnswerer answerer;
    answerer.enqueue([&shown](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(shown, QStringList({QStringLiteral("LogFileViewerDialog")}));
    QVERIFY(widget.hasError());

    // A new run clears the error.
    emit synchronizer.synchroStarted();
    QVERIFY(!widget.hasError() && widget.isVisible());
    QVERIFY(widget.stopButton()->isVisibleTo(&widget));
    widget.reset();
    QVERIFY(!widget.isVisible() && !widget.isActive());
}

void TestProgressOverlay::sharedErrorClosesInOneRound()
{
    QTemporaryDir scratch;
    FakeSynchronizer synchronizer;
    FlatButtonProgressWidget desktop;
    FlatButtonProgressWidget panel;
    desktop.resize(160, 40);
    panel.resize(160, 40);
    desktop.connectSynchronizer(&synchronizer);
    panel.connectSynchronizer(&synchronizer);
    QVERIFY(synchronizer.failAtOnce(scratch.filePath(QStringLiteral("missing"))));
    QVERIFY(desktop.hasError() && panel.hasError());
    QCOMPARE(synchronizer.publicationErrorKind(), 0);

    QSignalSpy relayed(&synchronizer, &Synchronizer::closeErrorRequested);
    QSignalSpy fromDesktop(&desktop, &FlatButtonProgressWidget::closeErrorRequested);
    QSignalSpy fromPanel(&panel, &FlatButtonProgressWidget::closeErrorRequested);
    desktop.closeButton()->click();
    QVERIFY(!desktop.hasError() && !panel.hasError());
    QVERIFY(!desktop.isVisible() && !panel.isVisible());
    QVERIFY(!synchronizer.hasError());
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(fromDesktop.count(), 1);
    QCOMPARE(fromPanel.count(), 1);
}

void TestProgressOverlay::serverTestStoresItsOutcome()
{
    ServerSettings settings;
    settings.setFtpSettings(ClosedPortFtpSettings(TestSupport::freePort()));
    const QString hash = settings.hashSettings();
    QFile::remove(ConnexionWalletManager::walletFilePath());

    // Not over another modal window.
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    ModalAnswerer answerer;
    testServerSettingsInDialog(nullptr, settings);
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(!ConnexionWalletManager().containsHash(hash));
    modal.hide();

    QStringList shown;
    answerer.enqueue([&shown](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    testServerSettingsInDialog(nullptr, settings);
    QCOMPARE(shown, QStringList({QStringLiteral("ServerTesterDialog")}));
    const ConnexionWalletManager wallet;
    QVERIFY(wallet.containsHash(hash));
    QVERIFY(!wallet.settingsOfHash(hash).isTestConnexionValidOK());
}

QTEST_MAIN(TestProgressOverlay)
#include "tst_progressoverlay.moc"
