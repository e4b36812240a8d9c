/*
 * Drives the icon selector dialog and the button that opens it without a user. DialogBase takes an
 * answerer function that receives the running dialog and whose return value becomes its result;
 * inside it the tests read or change the available view and the selection view, and afterwards
 * they compare what the dialog or button reports. The answerer is shared by all dialogs, so it has
 * to be cleared when a test is done. The dialog also keeps its geometry in a file, which is
 * deleted before each test to keep the tests independent.
 */
#include "widgetry/Widgets/Button/SliderFlatWidget.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/IconSelector/ButtonMoveableIconSelector.h"
#include "zarnkit/IconSelector/MoveableIconSelectorDialog.h"
#include "zarnkit/IconSelector/ToolbarMoveableIconSelector.h"
#include "zarnkit/IconSelector/UserCustomSettingsMoveableIconSelector.h"
#include "zarnkit/MoveableIconView/MoveableIconItem.h"
#include "zarnkit/MoveableIconView/MoveableIconView.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Relies on the first splitter of the dialog holding the available view at index 0 and the
// selection view at index 1. The splitter pointer is used unchecked, so the dialog must have built
// it by then.
MoveableIconView *availableView(QDialog &dialog)
{
    return qobject_cast<MoveableIconView *>(dialog.findChild<QSplitter *>()->widget(0));
}

MoveableIconView *selectionView(QDialog &dialog)
{
    return qobject_cast<MoveableIconView *>(dialog.findChild<QSplitter *>()->widget(1));
}

QStringList keysOf(MoveableIconView *view)
{
    QStringList keys;
    const QList<MoveableIconItem *> items = view->viewport()->items();
    for (const MoveableIconItem *item : items)
        keys.append(item->key());
    return keys;
}

// What a drag from the available view to the end of the selection view leaves behind.
void dragToSelection(QDialog &dialog, const QString &key)
{
    MoveableIconView *from = availableView(dialog);
    // The icon source is read first, because after the removal the item can no longer be looked up
    // by its key.
    const QString source = from->findItem(key)->iconSource();
    // Goes to the viewport directly. The removeItem of the selection view is a different path,
    // which hands the item back to the other side.
    from->viewport()->removeItem(key);
    auto *item = new MoveableIconItem(selectionView(dialog)->viewport());
    item->setKey(key);
    item->setIconSource(source);
    // Index -1 appends, so successive drags keep their order in the selection.
    selectionView(dialog)->addItem(item, -1, false);
}

// Runs the dialog through the test hook; the function acts on it and gives the result.
int runDialog(MoveableIconSelectorDialog &dialog, const std::function<int(QDialog &)> &act)
{
    // The answerer must be in place before exec, which would otherwise wait for a user. It is
    // cleared right after, since act usually refers to local variables of the calling test.
    DialogBase::setTestAnswerer(act);
    const int result = dialog.exec();
    DialogBase::setTestAnswerer({});
    return result;
}

} // namespace

class TestIconSelector : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void registeredItemsAndInitialSelection();
    void removedItemGoesBackToItsPlace();
    void removalOfUnknownKeyIsIgnored();
    void thumbnailSizeIsSavedWithGeometry();
    void settingsObjectStoresItsKeys();

    void buttonReportsChangedSelection_data();
    void buttonReportsChangedSelection();
    void buttonHandsDuplicatesToDialog();
    void buttonPaintsThumbnailsAndBadge();
};

void TestIconSelector::init()
{
    // Returns false when there is no file, which is fine. Within one test the file survives, and
    // thumbnailSizeIsSavedWithGeometry depends on that.
    QFile::remove(ApplicationUtils::pathApplicationSettings() + QStringLiteral("dialog_geometry.xml"));
}

void TestIconSelector::cleanup()
{
    // Runs after each test function and each data row, also when a check has failed and left the
    // test early. The button tests set an answerer and rely on this to drop it.
    DialogBase::setTestAnswerer({});
}

void TestIconSelector::registeredItemsAndInitialSelection()
{
    MoveableIconSelectorDialog dialog;
    dialog.addItem(QStringLiteral("a"), QStringLiteral("/pics/a.png"));
    dialog.addItem(QStringLiteral("b"), QStringLiteral("/pics/b.png"));
    // The second registration of a is to be ignored: one tile, with the source given first.
    dialog.addItem(QStringLiteral("a"), QStringLiteral("/pics/other.png"));
    dialog.addItem(QStringLiteral("c"), QStringLiteral("/pics/c.png"));
    dialog.addItem(QStringLiteral("d"), QStringLiteral("/pics/d.png"));
    // The unregistered ghost is to be dropped, and d stays before b although it was registered
    // later.
    dialog.setSelection({QStringLiteral("d"), QStringLiteral("ghost"), QStringLiteral("b")});

    QStringList available;
    QStringList selected;
    QString sourceOfA;
    // Results are copied out and compared after the run, because QCOMPARE contains a plain return
    // and does not compile in a lambda that returns an int.
    const int result = runDialog(dialog, [&](QDialog &d) {
        available = keysOf(availableView(d));
        selected = keysOf(selectionView(d));
        sourceOfA = availableView(d)->findItem(QStringLiteral("a"))->iconSource();
        return int(QDialog::Accepted);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(available, (QStringList{"a", "c"}));
    QCOMPARE(selected, (QStringList{"d", "b"}));
    QCOMPARE(sourceOfA, QStringLiteral("/pics/a.png"));
    QCOMPARE(dialog.selection(), (QStringList{"d", "b"}));
}

void TestIconSelector::removedItemGoesBackToItsPlace()
{
    MoveableIconSelectorDialog dialog;
    for (const QString &key : {"k1", "k2", "k3", "k4", "k5"})
        dialog.addItem(key, QStringLiteral("/pics/") + key + QStringLiteral(".png"));
    // k5 starts in the selection and so never had a place in the available view.
    dialog.setSelection({QStringLiteral("k5")});

    QStringList afterThirdBack;
    QStringList afterInitialBack;
    QStringList selectedMeanwhile;
    runDialog(dialog, [&](QDialog &d) {
        // These two drags leave k2 and k4 on the available side. When k3 comes back it has to land
        // between them, although its other neighbour k1 is still away.
        dragToSelection(d, QStringLiteral("k3"));
        dragToSelection(d, QStringLiteral("k1"));
        selectedMeanwhile = keysOf(selectionView(d));
        // The remove button's path.
        selectionView(d)->removeItem(QStringLiteral("k3"));
        afterThirdBack = keysOf(availableView(d));
        selectionView(d)->removeItem(QStringLiteral("k5"));
        afterInitialBack = keysOf(availableView(d));
        return int(QDialog::Accepted);
    });
    QCOMPARE(selectedMeanwhile, (QStringList{"k5", "k3", "k1"}));
    QCOMPARE(afterThirdBack, (QStringList{"k2", "k3", "k4"}));
    // An item that was selected when the dialog opened has no place: it goes first.
    QCOMPARE(afterInitialBack, (QStringList{"k5", "k2", "k3", "k4"}));
    QCOMPARE(dialog.selection(), QStringList{"k1"});
}

void TestIconSelector::removalOfUnknownKeyIsIgnored()
{
    MoveableIconSelectorDialog dialog;
    dialog.addItem(QStringLiteral("a"), QStringLiteral("/pics/a.png"));
    dialog.addItem(QStringLiteral("b"), QStringLiteral("/pics/b.png"));
    dialog.setSelection({QStringLiteral("b")});
    QStringList available;
    runDialog(dialog, [&](QDialog &d) {
        // a is registered but sits in the available view, and nothing is not registered at all.
        // Neither call may add a tile, so the view keeps its single a.
        dialog.onRemoveMoveableItem(QStringLiteral("a"));
        dialog.onRemoveMoveableItem(QStringLiteral("nothing"));
        available = keysOf(availableView(d));
        return int(QDialog::Rejected);
    });
    QCOMPARE(available, QStringList{"a"});
}

void TestIconSelector::thumbnailSizeIsSavedWithGeometry()
{
    QSize firstAvailable;
    QSize firstSelection;
    {
        // This dialog is destroyed at the end of the block, before the second one is created, so
        // the second can learn of the 120 only from what was stored.
        MoveableIconSelectorDialog dialog;
        dialog.addItem(QStringLiteral("a"), QStringLiteral("/pics/a.png"));
        runDialog(dialog, [&](QDialog &d) {
            firstAvailable = availableView(d)->itemSizeHint();
            firstSelection = selectionView(d)->itemSizeHint();
            d.findChild<ToolbarMoveableIconSelector *>()->slider->setValue(120);
            return int(QDialog::Accepted);
        });
    }
    // No saved geometry yet: the defaults apply at once.
    QCOMPARE(firstAvailable, QSize(300, 300));
    QCOMPARE(firstSelection, QSize(300, 300));

    MoveableIconSelectorDialog dialog;
    dialog.addItem(QStringLiteral("a"), QStringLiteral("/pics/a.png"));
    QSize available;
    QSize selection;
    // Starts at a value other than the expected 120, so the test also fails if the function is
    // never called.
    int slider = 0;
    runDialog(dialog, [&](QDialog &d) {
        available = availableView(d)->itemSizeHint();
        selection = selectionView(d)->itemSizeHint();
        slider = d.findChild<ToolbarMoveableIconSelector *>()->slider->value();
        return int(QDialog::Rejected);
    });
    QCOMPARE(slider, 120);
    QCOMPARE(available, QSize(120, 120));
    QCOMPARE(selection, QSize(120, 120));
}

void TestIconSelector::settingsObjectStoresItsKeys()
{
    UserCustomSettingsMoveableIconSelector settings;
    // The same default as the 300 by 300 tiles of a dialog without saved geometry.
    QCOMPARE(settings.thumbSize, 300);
    settings.thumbSize = 80;
    settings.sizesSplitter = {400, 500};
    const QString text = settings.toString();
    // The stored names are checked as text, so renaming a key shows up here even though writing
    // and reading would still agree with each other.
    QVERIFY2(text.contains(QLatin1String("thumb_size")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("sizes_splitter")), qPrintable(text));

    // A fresh object starts at 300, so the 80 below can only come from the text.
    UserCustomSettingsMoveableIconSelector read;
    QVERIFY(read.fromString(text));
    QCOMPARE(read.thumbSize, 80);
    QCOMPARE(read.sizesSplitter, (QList<int>{400, 500}));

    UserCustomSettingsMoveableIconSelector copy(read);
    QCOMPARE(copy.sizesSplitter, read.sizesSplitter);
    // A plain widget is not the selector dialog. Saving from it and restoring to it must both be
    // harmless and leave thumbSize at 80.
    QWidget notTheDialog;
    copy.saveGeometry(&notTheDialog);
    copy.restoreGeometry(&notTheDialog);
    QCOMPARE(copy.thumbSize, 80);
}

void TestIconSelector::buttonReportsChangedSelection_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<int>("emitted");

    // The signal needs both an accepted dialog and a selection that differs. Accepting the same
    // list stays quiet, and cancelling drops the added y.
    QTest::newRow("ok with a change") << int(QDialog::Accepted) << true << QStringList{"x", "y"} << 1;
    QTest::newRow("ok without change") << int(QDialog::Accepted) << false << QStringList{"x"} << 0;
    QTest::newRow("cancel after a change") << int(QDialog::Rejected) << true << QStringList{"x"} << 0;
}

void TestIconSelector::buttonReportsChangedSelection()
{
    QFETCH(int, result);
    QFETCH(bool, change);
    QFETCH(QStringList, selection);
    QFETCH(int, emitted);

    // Declared before the button so that it is destroyed after it; a parent going first would try
    // to delete its child, which lives on the stack.
    QWidget parent;
    ButtonMoveableIconSelector button(&parent);
    button.addItem(QStringLiteral("x"), QStringLiteral("/pics/x.png"));
    button.addItem(QStringLiteral("y"), QStringLiteral("/pics/y.png"));
    button.setSelection({QStringLiteral("x")});
    // Created after setSelection, so that only signals caused by the dialog are counted.
    QSignalSpy spy(&button, &ButtonMoveableIconSelector::selectionChanged);

    QWidget *dialogParent = nullptr;
    DialogBase::setTestAnswerer([&](QDialog &d) {
        dialogParent = d.parentWidget();
        if (change)
            dragToSelection(d, QStringLiteral("y"));
        return result;
    });
    // The click returns only when the dialog has been answered, so the results can be checked at
    // once.
    button.click();
    // The dialog belongs to the button's parent, not to the button itself.
    QCOMPARE(dialogParent, &parent);
    QCOMPARE(button.selection(), selection);
    QCOMPARE(spy.count(), emitted);
    QVERIFY(button.text().isEmpty());
}

void TestIconSelector::buttonHandsDuplicatesToDialog()
{
    ButtonMoveableIconSelector button;
    button.addItem(QStringLiteral("x"), QStringLiteral("/pics/x1.png"));
    // The button accepts the repeated key; the dialog is expected to show a single tile for it.
    button.addItem(QStringLiteral("x"), QStringLiteral("/pics/x2.png"));
    button.addItem(QStringLiteral("z"), QStringLiteral("/pics/z.png"));
    QStringList available;
    DialogBase::setTestAnswerer([&](QDialog &d) {
        available = keysOf(availableView(d));
        return int(QDialog::Rejected);
    });
    button.click();
    QCOMPARE(available, (QStringList{"x", "z"}));

    button.clearItems();
    // The answerer is still installed and overwrites the list. If no dialog opened, the old x and
    // z would remain and fail the comparison.
    button.click();
    QCOMPARE(available, QStringList());
}

void TestIconSelector::buttonPaintsThumbnailsAndBadge()
{
    // Each picture comes from a new button of the same size, so that pixels can be compared by
    // position. The picture path does not exist, so what differs is the drawn frames and not image
    // content.
    auto paint = [](const QStringList &selection) {
        ButtonMoveableIconSelector button;
        for (const QString &key : {"p", "q", "r"})
            button.addItem(key, QStringLiteral("/no/such/picture.png"));
        button.setSelection(selection);
        button.resize(100, 400);
        return button.grab().toImage();
    };
    const QImage none = paint({});
    const QImage one = paint({QStringLiteral("p")});
    const QImage three = paint({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")});

    // At a width of 100 each thumbnail takes a slot 100 high, so these points lie near the left
    // edge halfway down slots one to four.
    const QPoint firstFrame(4, 50);
    const QPoint secondFrame(4, 150);
    const QPoint thirdFrame(4, 250);
    const QPoint belowThird(4, 350);
    const QPoint badge(100 - 21, 400 - 6);

    // The button's own background varies, so each spot is compared across selections.
    QVERIFY(one.pixel(firstFrame) != none.pixel(firstFrame));
    // One selected key may change the first slot only.
    QCOMPARE(one.pixel(secondFrame), none.pixel(secondFrame));
    QVERIFY(three.pixel(secondFrame) != none.pixel(secondFrame));
    QVERIFY(three.pixel(thirdFrame) != none.pixel(thirdFrame));
    QCOMPARE(three.pixel(belowThird), none.pixel(belowThird));

    // No badge for a single key: the spot looks the same as without a selection.
    QCOMPARE(none.pixel(badge), one.pixel(badge));
    // Building a QColor from a pixel drops its alpha, so only the colour is compared.
    QCOMPARE(QColor(three.pixel(badge)), QColor(Qt::lightGray));

    // The camera placeholder only without a selection: the row through its middle holds
    // pixels that differ from the background left of it.
    bool placeholderDrawn = false;
    // Scans the middle of row 50 and stops at the first pixel unlike the one at x = 10.
    for (int x = 30; x < 70 && !placeholderDrawn; ++x)
        placeholderDrawn = none.pixel(x, 50) != none.pixel(10, 50);
    QVERIFY(placeholderDrawn);
}

// Written out instead of using QTEST_MAIN, because the home directory, test mode and application
// name have to be set before the QApplication exists. The temporary directory is declared first,
// so it is deleted last, after the application has gone.
int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestIconSelector test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_iconselector.moc"
