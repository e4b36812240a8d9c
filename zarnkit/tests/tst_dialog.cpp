/*
 * Checks that a dialog reopens with the position, size and splitter sizes it was closed with, and
 * that it can be resized to its minimum size hint. Small dialog classes turn saving on in their
 * constructors. runDialog executes one of them through the DialogBase test answerer, which notes
 * the geometry at opening and may move the dialog before it closes. State passes from one dialog
 * to the next through a single XML file in the settings folder, which init() deletes so that each
 * test starts without saved entries.
 */
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/Dialog/Dialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QString geometryFile()
{
    // The name is appended directly, so the settings path has to end with its own separator.
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("dialog_geometry.xml");
}

} // namespace

class SavingDialog : public Dialog
{
    Q_OBJECT
public:
    // The label's minimum size gives the dialog a minimum size hint well above 10x10, which the
    // resize tests rely on. With enable set to false the dialog neither saves nor restores.
    explicit SavingDialog(const QString &key = QString(), bool enable = true)
    {
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(QStringLiteral("content"), this);
        label->setMinimumSize(200, 120);
        layout->addWidget(label);
        if (enable)
            enableAutoSaveGeometry(key);
    }
    using Dialog::resizeDialogToMinimumSizeHint;
};

// Adds nothing but its own Q_OBJECT, which gives it a class name of its own. Entries are stored by
// class name plus key, so this is enough to separate it from SavingDialog.
class OtherSavingDialog : public SavingDialog
{
    Q_OBJECT
};

class SmallFirstSizeDialog : public SavingDialog
{
    Q_OBJECT
protected:
    // Saving is enabled in the base class constructor, where this override is not yet in effect.
    // The test still expects 400x300, so firstSize() has to be asked for later, when the dialog is
    // run.
    QSize firstSize() const override { return QSize(400, 300); }
};

class SplitterDialog : public Dialog
{
    Q_OBJECT
public:
    SplitterDialog()
    {
        auto *layout = new QVBoxLayout(this);
        mSplitter = new QSplitter(this);
        mSplitter->addWidget(new QLabel(QStringLiteral("left"), mSplitter));
        mSplitter->addWidget(new QLabel(QStringLiteral("right"), mSplitter));
        layout->addWidget(mSplitter);
        // Comes last, when mSplitter is already set, so that mainSplitterForGeometrySaving()
        // cannot hand out an uninitialised pointer.
        enableAutoSaveGeometry(QString());
    }
    QSplitter *splitter() const { return mSplitter; }

protected:
    QSplitter *mainSplitterForGeometrySaving() override { return mSplitter; }

private:
    QSplitter *mSplitter;
};

class TestDialog : public QObject
{
    Q_OBJECT

private:
    // Runs the dialog through the test hook: records the geometry it opened with, then leaves
    // it at the given place with the given result.
    static QRect runDialog(Dialog &dialog, const QRect &leaveAt, int result = QDialog::Accepted)
    {
        // Filled by the answerer while exec() runs. The answerer refers to this local, which is
        // why it is removed again before returning.
        QRect opened;
        DialogBase::setTestAnswerer([&](QDialog &d) {
            opened = d.geometry();
            if (leaveAt.isValid())
                d.setGeometry(leaveAt);
            return result;
        });
        dialog.exec();
        DialogBase::setTestAnswerer({});
        return opened;
    }

private slots:
    void init()
    {
        // Runs before every test and every data row, so no row sees an entry left by the one
        // before.
        QFile::remove(geometryFile());
    }

    void cleanup()
    {
        DialogBase::setTestAnswerer({});
    }

    void firstRunOpensAtFirstSize()
    {
        SavingDialog standard;
        QCOMPARE(runDialog(standard, QRect()).size(), QSize(850, 650));
        // The run above has already saved an entry, but under another class name, so this dialog
        // still counts as opened for the first time.
        SmallFirstSizeDialog small;
        QCOMPARE(runDialog(small, QRect()).size(), QSize(400, 300));
    }

    void reopensWhereClosed_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("rejected") << int(QDialog::Rejected);
    }

    void reopensWhereClosed()
    {
        QFETCH(int, result);
        const QRect leftAt(40, 60, 420, 310);
        {
            SavingDialog first;
            // The geometry is saved whatever the result is: a cancelled dialog is remembered just
            // like an accepted one.
            runDialog(first, leftAt, result);
        }
        QVERIFY(QFile::exists(geometryFile()));
        SavingDialog second;
        // An invalid QRect tells runDialog to leave the dialog where it opened.
        QCOMPARE(runDialog(second, QRect()), leftAt);
        // The same object run again, moved in between.
        const QRect movedTo(70, 30, 300, 200);
        runDialog(second, movedTo);
        QCOMPARE(runDialog(second, QRect()), movedTo);
    }

    // Shown without exec: nothing is restored, but every way of closing saves.
    void openIsNotRestoredButClosingSaves()
    {
        const QRect saved(40, 60, 420, 310);
        {
            SavingDialog first;
            runDialog(first, saved);
        }
        const QRect closedAt(90, 80, 330, 260);
        {
            SavingDialog shown;
            // open() does not go through exec(), so the answerer plays no part and the test closes
            // the dialog itself.
            shown.open();
            QVERIFY(shown.geometry() != saved);
            shown.setGeometry(closedAt);
            shown.close();
            QVERIFY(!shown.isVisible());
        }
        SavingDialog third;
        QCOMPARE(runDialog(third, QRect()), closedAt);
    }

    void keysSeparateOrShareEntries_data()
    {
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("secondKey");
        QTest::addColumn<bool>("shared");
        QTest::newRow("both empty") << QString() << QString() << true;
        QTest::newRow("same key") << QStringLiteral("_pick") << QStringLiteral("_pick") << true;
        QTest::newRow("different keys") << QStringLiteral("_pick") << QStringLiteral("_edit") << false;
        QTest::newRow("key against none") << QStringLiteral("_pick") << QString() << false;
        // Keys are compared with case, so "_pick" and "_Pick" are two entries.
        QTest::newRow("keys differ in case") << QStringLiteral("_pick") << QStringLiteral("_Pick") << false;
    }

    void keysSeparateOrShareEntries()
    {
        QFETCH(QString, firstKey);
        QFETCH(QString, secondKey);
        QFETCH(bool, shared);
        const QRect leftAt(40, 60, 420, 310);
        // This dialog stays alive while the second one runs; what the two share passes through the
        // file.
        SavingDialog first(firstKey);
        runDialog(first, leftAt);
        SavingDialog second(secondKey);
        const QRect opened = runDialog(second, QRect());
        // Without a shared entry the second dialog falls back to the default first size of
        // 850x650.
        QCOMPARE(opened == leftAt, shared);
        if (!shared)
            QCOMPARE(opened.size(), QSize(850, 650));
    }

    void classesKeepSeparateEntries()
    {
        const QRect leftAt(40, 60, 420, 310);
        SavingDialog first;
        runDialog(first, leftAt);
        // Both dialogs use an empty key, so the class name alone keeps the entries apart.
        OtherSavingDialog other;
        QCOMPARE(runDialog(other, QRect()).size(), QSize(850, 650));
    }

    void withoutEnablingNothingIsSavedOrRestored()
    {
        SavingDialog plain(QString(), false);
        // Without saving, no first size is imposed either: a run has to open at the size the
        // dialog had when constructed.
        const QSize before = plain.size();
        runDialog(plain, QRect(40, 60, 420, 310));
        QVERIFY(!QFile::exists(geometryFile()));
        SavingDialog again(QString(), false);
        QCOMPARE(runDialog(again, QRect()).size(), before);
    }

    void splitterSizesComeBack()
    {
        QList<int> sizes;
        QList<int> before;
        {
            SplitterDialog first;
            DialogBase::setTestAnswerer([&](QDialog &) {
                first.setGeometry(20, 30, 600, 400);
                first.show();
                before = first.splitter()->sizes();
                // The splitter fits these values to the width it really has, so the test reads
                // back the resulting sizes instead of expecting 10 and 1000.
                first.splitter()->setSizes({10, 1000});
                sizes = first.splitter()->sizes();
                return int(QDialog::Accepted);
            });
            first.exec();
        }
        // Guards against an empty success: if the sizes had not moved from their defaults, equal
        // sizes below would prove nothing.
        QVERIFY(sizes != before);
        SplitterDialog second;
        QList<int> restored;
        // Replaces the first answerer, which still refers to a dialog that no longer exists.
        DialogBase::setTestAnswerer([&](QDialog &) {
            // Splitters lay out their panes when shown.
            second.show();
            restored = second.splitter()->sizes();
            return int(QDialog::Accepted);
        });
        second.exec();
        QCOMPARE(restored, sizes);
    }

    void resizeToMinimumSizeHint_data()
    {
        QTest::addColumn<QSize>("start");
        QTest::addColumn<bool>("keepLarger");
        QTest::addColumn<bool>("expectHint");
        QTest::newRow("larger, shrinks") << QSize(700, 500) << false << true;
        QTest::newRow("larger, kept") << QSize(700, 500) << true << false;
        QTest::newRow("smaller, grows") << QSize(10, 10) << true << true;
    }

    void resizeToMinimumSizeHint()
    {
        QFETCH(QSize, start);
        QFETCH(bool, keepLarger);
        QFETCH(bool, expectHint);
        SavingDialog dialog(QString(), false);
        const QSize hint = dialog.minimumSizeHint();
        // The rows start from 10x10 as the smaller size, so the hint must exceed that in both
        // directions for them to mean anything.
        QVERIFY(hint.width() > 10 && hint.height() > 10);
        dialog.resize(start);
        dialog.resizeDialogToMinimumSizeHint(keepLarger);
        QCOMPARE(dialog.size(), expectHint ? hint : start);
    }

    void growsOnlyInTheSmallerDimension()
    {
        SavingDialog dialog(QString(), false);
        const QSize hint = dialog.minimumSizeHint();
        // Width and height are handled separately: with keepLarger the extra 300 of width stays,
        // while the height grows from 10 to that of the hint.
        dialog.resize(hint.width() + 300, 10);
        dialog.resizeDialogToMinimumSizeHint(true);
        QCOMPARE(dialog.size(), QSize(hint.width() + 300, hint.height()));
    }
};

int main(int argc, char *argv[])
{
    // Moves the standard folders to test locations, so deleting the geometry file cannot touch a
    // user's own settings. It has to precede the first path lookup.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialog.moc"
