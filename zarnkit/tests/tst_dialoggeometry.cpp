/*
 * Checks how window geometry and custom view data are stored in, and restored from, the XML
 * geometry file. Some tests run dialogs through the DialogBase test answerer, others write entries
 * with storeEntry or use DialogGeometryFile and DialogGeometryManager directly. On saving, a data
 * object reads its values from the window and is then serialised into the entry; on restoring, it
 * is read from the entry and then applied to the window. init() deletes the file before each test,
 * so a test sees just the entries it made itself.
 */
#include "Serializable/SContext.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/Dialog/Dialog.h"
#include "zarnkit/DialogGeometry/DialogGeometryFile.h"
#include "zarnkit/DialogGeometry/DialogGeometryManager.h"
#include "zarnkit/DialogGeometry/UserCustomPropertyDialog.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

namespace {

QString geometryFile()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("dialog_geometry.xml");
}

QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("zarnkit")) + name;
}

QByteArray geometryBytes(const QRect &rect)
{
    // A widget that is never shown is enough to produce bytes in Qt's own geometry format, even
    // for places no screen covers.
    QWidget widget;
    widget.setGeometry(rect);
    return widget.saveGeometry();
}

void storeEntry(const QString &key, const QByteArray &geometry, const QString &data = QString())
{
    DialogGeometryFile file;
    // The result is ignored because the file may not exist yet. When it does, reading it first
    // keeps the other entries through the save.
    file.read(geometryFile());
    DialogGeometryFileEntry entry;
    entry.setGeometry(geometry);
    entry.setData(data);
    file.set(key, entry);
    QVERIFY(file.save(geometryFile()));
}

// Runs the dialog through the test hook and returns the geometry it opened with.
QRect runDialog(Dialog &dialog, const QRect &leaveAt = QRect())
{
    // Set by the answerer before it moves the dialog, so this is the geometry at opening and not
    // the one it was left with.
    QRect opened;
    DialogBase::setTestAnswerer([&](QDialog &d) {
        opened = d.geometry();
        if (leaveAt.isValid())
            d.setGeometry(leaveAt);
        return int(QDialog::Accepted);
    });
    dialog.exec();
    DialogBase::setTestAnswerer({});
    return opened;
}

} // namespace

// Custom view data: a zoom level kept in the window's "zoom" property.
class ZoomSettings : public UserCustomPropertyDialog
{
public:
    ZoomSettings() = default;
    ~ZoomSettings() override { ++sDestroyed; }

    // One function serves both directions: the context either writes mZoom or fills it, under the
    // name "zoom".
    void sync() override { context()->sync(QStringLiteral("zoom"), mZoom); }
    void restoreGeometry(QWidget *window) override
    {
        // Counting the calls lets tests tell "applied with unchanged values" from "not applied at
        // all".
        ++mRestoreCalls;
        window->setProperty("zoom", mZoom);
    }
    void saveGeometry(QWidget *window) override { mZoom = window->property("zoom").toInt(); }

    int mZoom = 100;
    int mRestoreCalls = 0;
    // Static, so that it can still be read after the object has been deleted.
    static int sDestroyed;
};

int ZoomSettings::sDestroyed = 0;

class FirstGeometryDialog : public Dialog
{
    Q_OBJECT
public:
    // A data object passed in here belongs to the dialog from then on and is deleted with it, so
    // callers pass it with new and must not delete it.
    explicit FirstGeometryDialog(ZoomSettings *data = nullptr)
    {
        if (data)
            enableAutoSaveGeometry(data, QString());
        else
            enableAutoSaveGeometry(QString());
    }
    // The cast holds because this class's constructor accepts nothing but ZoomSettings or null.
    ZoomSettings *zoom() const { return static_cast<ZoomSettings *>(userCustomPropertyData()); }
};

class SecondGeometryDialog : public Dialog
{
    Q_OBJECT
public:
    // The key is appended to the class name, so the entry is called "SecondGeometryDialog_second".
    SecondGeometryDialog() { enableAutoSaveGeometry(QStringLiteral("_second")); }
};

class TestDialogGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(geometryFile());
    }

    void cleanup()
    {
        DialogBase::setTestAnswerer({});
    }

    void fileLayout()
    {
        FirstGeometryDialog dialog;
        runDialog(dialog, QRect(10, 20, 300, 200));

        QFile file(geometryFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&file));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("DialogGeometryFile"));
        // Pins the stored form: files already on disk have to stay readable, so tag names, the
        // type attribute and the order of the members matter here.
        QVERIFY(!root.hasAttribute(QStringLiteral("uid")));
        const QDomElement entries = root.firstChildElement(QStringLiteral("entries"));
        QCOMPARE(entries.attribute(QStringLiteral("type")), QStringLiteral("List[DialogGeometryFileEntry]"));
        const QDomElement item = entries.firstChildElement();
        QCOMPARE(item.tagName(), QStringLiteral("ITEM"));
        QStringList members;
        for (QDomElement e = item.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            members << e.tagName();
        // All four members are written, even though this dialog has neither a splitter nor custom
        // data.
        QCOMPARE(members, QStringList({"key", "geometry", "splitter", "data"}));
        QCOMPARE(item.firstChildElement(QStringLiteral("key")).attribute(QStringLiteral("val")),
                 QStringLiteral("FirstGeometryDialog"));
    }

    // Each save re-reads the file: a manager enabled before another dialog saved keeps that
    // dialog's entry when it saves its own.
    void twoClassesBothPresentOnReload()
    {
        const QRect firstAt(10, 20, 300, 200);
        const QRect secondAt(50, 70, 310, 210);
        // Created before the second dialog saves, so a copy of the file taken at this point would
        // lack that dialog's entry.
        FirstGeometryDialog first;
        {
            SecondGeometryDialog second;
            runDialog(second, secondAt);
        }
        // If this save wrote back such an early copy, the entry of SecondGeometryDialog would be
        // lost.
        runDialog(first, firstAt);

        DialogGeometryFile reloaded;
        QVERIFY(reloaded.read(geometryFile()));
        DialogGeometryFileEntry entry;
        QVERIFY(reloaded.get(QStringLiteral("FirstGeometryDialog"), entry));
        QVERIFY(reloaded.get(QStringLiteral("SecondGeometryDialog_second"), entry));

        FirstGeometryDialog firstAgain;
        QCOMPARE(runDialog(firstAgain), firstAt);
        SecondGeometryDialog secondAgain;
        QCOMPARE(runDialog(secondAgain), secondAt);
    }

    void offScreenGeometryComesBackOnScreen_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("right of the screen") << QRect(2600, 100, 400, 300);
        QTest::newRow("below and left") << QRect(-900, 1900, 300, 200);
        QTest::newRow("larger than the screen, far away") << QRect(3000, 2000, 1600, 1200);
    }

    void offScreenGeometryComesBackOnScreen()
    {
        QFETCH(QRect, saved);
        // Writes the entry directly, because a dialog run here could not be relied on to end up at
        // such a place.
        storeEntry(QStringLiteral("FirstGeometryDialog"), geometryBytes(saved));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        FirstGeometryDialog dialog;
        const QRect opened = runDialog(dialog);
        QVERIFY2(screen.contains(opened), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(opened.x()).arg(opened.y())
                                                         .arg(opened.width()).arg(opened.height())));
        // The size is kept unless the screen is smaller. On a screen of 1280x1024, a saved 400x300
        // stays as it is while 1600x1200 becomes 1280x1024.
        QCOMPARE(opened.size(), saved.size().boundedTo(screen.size()));
    }

    void fileThatIsNotXmlIsReplacedOnSave()
    {
        {
            QFile broken(geometryFile());
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // The elements are never closed, so parsing fails. The block ends here to flush and
            // close the file before the dialog reads it.
            broken.write("<DialogGeometryFile><entries>");
        }
        const QRect leftAt(10, 20, 300, 200);
        {
            FirstGeometryDialog dialog;
            // An unreadable file counts as no entry: the dialog opens at its first size, and
            // saving on close writes a complete new file.
            QCOMPARE(runDialog(dialog, leftAt).size(), QSize(850, 650));
        }
        DialogGeometryFile reloaded;
        QVERIFY(reloaded.read(geometryFile()));
        DialogGeometryFileEntry entry;
        QVERIFY(reloaded.get(QStringLiteral("FirstGeometryDialog"), entry));
    }

    // Every element child of "entries" is an entry, whatever its tag; keys match exactly.
    void lookupByExactKey()
    {
        DialogGeometryFile file;
        QVERIFY(file.read(fixture(QStringLiteral("dialog_geometry_keys_in_two_cases.xml"))));
        DialogGeometryFileEntry entry;
        QVERIFY(file.get(QStringLiteral("PickDialog"), entry));
        QCOMPARE(entry.splitter(), QList<int>({1, 2}));
        QVERIFY(file.get(QStringLiteral("pickdialog"), entry));
        QCOMPARE(entry.splitter(), QList<int>({3, 4}));
        // A failed lookup must leave the caller's entry as it was, so a value is put in beforehand
        // to show any change.
        DialogGeometryFileEntry untouched;
        untouched.setData(QStringLiteral("mine"));
        QVERIFY(!file.get(QStringLiteral("PICKDIALOG"), untouched));
        QCOMPARE(untouched.data(), QStringLiteral("mine"));

        DialogGeometryFileEntry replacement;
        // set() stores the entry under the key it is given and not under the one inside the entry,
        // so "ignored" must not be found afterwards.
        replacement.setKey(QStringLiteral("ignored"));
        replacement.setSplitter({9});
        QVERIFY(file.set(QStringLiteral("pickdialog"), replacement));
        QVERIFY(file.get(QStringLiteral("pickdialog"), entry));
        QCOMPARE(entry.splitter(), QList<int>({9}));
        QVERIFY(!file.get(QStringLiteral("ignored"), entry));
        // The entry that differs in case alone has to keep its old splitter sizes.
        QVERIFY(file.get(QStringLiteral("PickDialog"), entry));
        QCOMPARE(entry.splitter(), QList<int>({1, 2}));
    }

    void customDataSavedAndRestored()
    {
        {
            FirstGeometryDialog dialog(new ZoomSettings);
            // Enabling does not apply the data yet; that happens when the dialog is executed.
            QCOMPARE(dialog.zoom()->mRestoreCalls, 0);
            // -1 is a value neither recording can produce here, so it would show that the answerer
            // never ran.
            int callsWhenShown = -1;
            int zoomWhenShown = -1;
            DialogBase::setTestAnswerer([&](QDialog &d) {
                callsWhenShown = dialog.zoom()->mRestoreCalls;
                zoomWhenShown = d.property("zoom").toInt();
                // Changes the window and not the data object: on closing, saveGeometry() has to
                // fetch the 250 from here.
                d.setProperty("zoom", 250);
                return int(QDialog::Accepted);
            });
            dialog.exec();
            // No entry yet: applied with its defaults.
            QCOMPARE(callsWhenShown, 1);
            QCOMPARE(zoomWhenShown, 100);
        }
        // The dialog owns this object; the plain pointer is good for as long as the dialog lives.
        auto *settings = new ZoomSettings;
        FirstGeometryDialog reopened(settings);
        runDialog(reopened);
        // A new ZoomSettings starts at 100, so 250 can have come from nowhere but the file.
        QCOMPARE(settings->mZoom, 250);
        QCOMPARE(settings->mRestoreCalls, 1);
        QCOMPARE(reopened.property("zoom").toInt(), 250);
    }

    void entryWithoutDataDoesNotApplyData()
    {
        // The entry exists but its data is empty. That differs from having no entry, where the
        // data object is applied once with its defaults.
        storeEntry(QStringLiteral("FirstGeometryDialog"), geometryBytes(QRect(10, 20, 300, 200)));
        auto *settings = new ZoomSettings;
        FirstGeometryDialog dialog(settings);
        runDialog(dialog);
        QCOMPARE(settings->mRestoreCalls, 0);
    }

    void dataWithoutDataObjectIsLogged()
    {
        storeEntry(QStringLiteral("FirstGeometryDialog"), geometryBytes(QRect(10, 20, 300, 200)),
                   QStringLiteral("<ZoomSettings><zoom val=\"250\"/></ZoomSettings>"));
        // Capturing has to start before the dialog runs, since the message is logged during the
        // restore.
        LogCapture log;
        FirstGeometryDialog dialog;
        // Data that nobody can take is reported as a programming error, yet the geometry of the
        // same entry is still restored.
        QCOMPARE(runDialog(dialog), QRect(10, 20, 300, 200));
        QVERIFY(log.contains(QStringLiteral("(mData==0)"), LogProgrammingError));
    }

    void dataThatDoesNotParseKeepsValues()
    {
        storeEntry(QStringLiteral("FirstGeometryDialog"), geometryBytes(QRect(10, 20, 300, 200)),
                   QStringLiteral("<ZoomSettings><zoom"));
        auto *settings = new ZoomSettings;
        // Differs from the default of 100, so the test can tell values that were kept from values
        // that were reset.
        settings->mZoom = 175;
        FirstGeometryDialog dialog(settings);
        runDialog(dialog);
        QCOMPARE(settings->mZoom, 175);
        // The object is still applied once, with the 175 it already held.
        QCOMPARE(settings->mRestoreCalls, 1);
    }

    void dataObjectDiesWithItsDialog()
    {
        const int before = ZoomSettings::sDestroyed;
        {
            FirstGeometryDialog dialog(new ZoomSettings);
        }
        // Exactly one more: the dialog deletes the object, and does so once.
        QCOMPARE(ZoomSettings::sDestroyed, before + 1);
    }

    // A window that is not a dialog: saved and restored, no first size imposed.
    void plainWindowThroughTheManager()
    {
        const QRect leftAt(30, 40, 333, 222);
        {
            QWidget frame;
            DialogGeometryManager manager;
            // The manager is used without a dialog, so the calls to restore and save are made by
            // hand. The window is a plain QWidget, which makes the entry's name "QWidget_frame".
            manager.enableAutoSaveGeometry(&frame, new ZoomSettings, QStringLiteral("_frame"));
            QVERIFY(manager.isEnabled());
            // An unusual size, so that any first size imposed by the restore would show.
            frame.resize(123, 45);
            manager.restoreGeometry();
            QCOMPARE(frame.size(), QSize(123, 45));
            frame.setGeometry(leftAt);
            frame.setProperty("zoom", 80);
            manager.saveGeometry();
        }
        DialogGeometryFile file;
        QVERIFY(file.read(geometryFile()));
        DialogGeometryFileEntry entry;
        QVERIFY(file.get(QStringLiteral("QWidget_frame"), entry));

        QWidget frame;
        DialogGeometryManager manager;
        auto *settings = new ZoomSettings;
        manager.enableAutoSaveGeometry(&frame, settings, QStringLiteral("_frame"));
        manager.restoreGeometry();
        QCOMPARE(frame.geometry(), leftAt);
        // The 80 was set as a property on the first window, so it has passed through the data
        // object and the file.
        QCOMPARE(settings->mZoom, 80);
    }

    void disabledOrOrphanedManagerDoesNothing()
    {
        // Never enabled, so both calls must return without creating a file.
        DialogGeometryManager idle;
        QVERIFY(!idle.isEnabled());
        idle.restoreGeometry();
        idle.saveGeometry();
        QVERIFY(!QFile::exists(geometryFile()));

        DialogGeometryManager orphan;
        {
            QWidget gone;
            orphan.enableAutoSaveGeometry(&gone, nullptr, QString());
        }
        // The manager outlives its window here. It has to notice the deletion and count as
        // disabled, or saving would use a window that is gone.
        QVERIFY(!orphan.isEnabled());
        orphan.saveGeometry();
        QVERIFY(!QFile::exists(geometryFile()));
    }
};

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestDialogGeometry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialoggeometry.moc"
