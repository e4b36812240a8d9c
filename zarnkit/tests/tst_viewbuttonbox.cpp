/*
 * Checks a box of buttons that serves an item view: how the buttons are laid out, how they are
 * enabled by the selection of the connected view, and how clicks become request signals. Each test
 * builds a panel on the stack that owns the box, the view and the supplied buttons, so nothing is
 * deleted by hand. Buttons are added first, then connectWidgetSelection() ties the box to a table
 * or an icon view, and from then on a change of selection shows in the buttons at once.
 */
#include "widgetry/Widgets/Button/Button.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/MoveableIconView/MoveableIconItem.h"
#include "zarnkit/MoveableIconView/MoveableIconView.h"
#include "zarnkit/MoveableIconView/ViewButtonBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

namespace {

// Three rows and two columns are enough to select index 1 either way. The table belongs to its
// parent.
QTableWidget *makeTable(QWidget *parent, QAbstractItemView::SelectionBehavior behavior)
{
    auto *table = new QTableWidget(3, 2, parent);
    table->setSelectionBehavior(behavior);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

} // namespace

class TestViewButtonBox : public QObject
{
    Q_OBJECT

private slots:
    void commonButtonsAreStacked();
    void buttonsFollowTableSelection_data();
    void buttonsFollowTableSelection();
    void styledButtonFollowsSelection();
    void boxOfSuppliedButtonsHides();
    void boundTwiceToIconViewAddsOnce();
    void removeButtonAndMissingGetters();
};

void TestViewButtonBox::commonButtonsAreStacked()
{
    QWidget panel;
    auto *box = new ViewButtonBox(&panel);
    box->addCommonViewButtons();
    panel.resize(300, 300);
    // Three buttons of 30 pixels need 90 plus spacing, so 200 leaves them their full size in both
    // orientations.
    box->resize(200, 200);
    // The panel is never shown, so the layout is run by hand; otherwise the positions compared
    // below wouldn't be set yet.
    box->layout()->activate();

    QAbstractButton *add = box->butAddElement();
    QAbstractButton *remove = box->butRemoveElements();
    QAbstractButton *edit = box->butEditElements();
    QVERIFY(add && remove && edit);
    for (QAbstractButton *button : {add, remove, edit}) {
        QCOMPARE(button->size(), QSize(30, 30));
        QVERIFY(!button->icon().isNull());
    }
    QVERIFY(add->y() < remove->y());
    QVERIFY(remove->y() < edit->y());
    QCOMPARE(add->x(), edit->x());

    box->setOrientation(Qt::Horizontal);
    box->layout()->activate();
    QVERIFY(add->x() < remove->x());
    QVERIFY(remove->x() < edit->x());
    QCOMPARE(add->y(), edit->y());
}

void TestViewButtonBox::buttonsFollowTableSelection_data()
{
    QTest::addColumn<int>("behavior");
    QTest::newRow("rows") << int(QAbstractItemView::SelectRows);
    QTest::newRow("columns") << int(QAbstractItemView::SelectColumns);
}

void TestViewButtonBox::buttonsFollowTableSelection()
{
    QFETCH(int, behavior);
    const auto selection = QAbstractItemView::SelectionBehavior(behavior);

    QWidget panel;
    QTableWidget *table = makeTable(&panel, selection);
    auto *box = new ViewButtonBox(&panel);
    box->addCommonViewButtons();
    box->connectWidgetSelection(table);

    // Adding needs no selection, so this button stays enabled throughout, while the other two are
    // disabled as soon as an empty selection is connected.
    QVERIFY(box->butAddElement()->isEnabled());
    QVERIFY(!box->butRemoveElements()->isEnabled());
    QVERIFY(!box->butEditElements()->isEnabled());

    // The call has to suit the behavior: a table that selects columns ignores selectRow(), and the
    // buttons would stay disabled.
    if (selection == QAbstractItemView::SelectColumns)
        table->selectColumn(1);
    else
        table->selectRow(1);
    QVERIFY(box->butRemoveElements()->isEnabled());
    QVERIFY(box->butEditElements()->isEnabled());

    table->clearSelection();
    QVERIFY(!box->butRemoveElements()->isEnabled());
    QVERIFY(box->butAddElement()->isEnabled());
}

void TestViewButtonBox::styledButtonFollowsSelection()
{
    QWidget panel;
    QTableWidget *table = makeTable(&panel, QAbstractItemView::SelectRows);
    auto *box = new ViewButtonBox(&panel);
    auto *styled = new Button(&panel);
    styled->setData(int(ViewButtonBox::RemoveSelection));
    box->addButton(ViewButtonBox::RemoveSelection, styled);
    box->connectWidgetSelection(table);
    QSignalSpy removeRequests(box, &ViewButtonBox::requestRemoveSelection);

    QVERIFY(!styled->isEnabled());
    // Without a focus policy the button can be clicked while the keyboard focus stays in the
    // table.
    QCOMPARE(styled->focusPolicy(), Qt::NoFocus);
    table->selectRow(0);
    QVERIFY(styled->isEnabled());
    // click() does nothing on a disabled button, so the signal also depends on the selection made
    // above.
    styled->click();
    QCOMPARE(removeRequests.count(), 1);
}

void TestViewButtonBox::boxOfSuppliedButtonsHides()
{
    QWidget panel;
    auto *box = new ViewButtonBox(&panel);
    // A button supplied from outside isn't the box's own, so the box has nothing to show and
    // hides. The call without a button makes one of its own and brings the box back.
    box->addButton(ViewButtonBox::AddElement, new Button(&panel));
    QVERIFY(box->isHidden());
    box->addButton(ViewButtonBox::EditSelection);
    QVERIFY(!box->isHidden());
}

void TestViewButtonBox::boundTwiceToIconViewAddsOnce()
{
    QWidget panel;
    auto *view = new MoveableIconView(&panel);
    auto *box = new ViewButtonBox(&panel);
    box->addCommonViewButtons();
    box->connectWidgetSelection(view);
    // Connecting the same view again must not double the signals: with two connections the click
    // below would count 2 requests instead of 1.
    box->connectWidgetSelection(view);
    QSignalSpy addRequests(box, &ViewButtonBox::requestAddElement);

    view->newItemCentralButton()->click();
    QCOMPARE(addRequests.count(), 1);
    QVERIFY(!box->butRemoveElements()->isEnabled());

    // A press on a tile selects it, and the box follows the view's selection.
    view->setItemSizeHint(QSize(100, 100));
    auto *tile = new MoveableIconItem(view);
    tile->setKey(QStringLiteral("A"));
    view->addItem(tile);
    // The tile needs a real size and place on screen for the mouse click, hence the resizing, the
    // showing and the wait.
    panel.resize(400, 400);
    view->resize(300, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
    QCOMPARE(view->selectedKeys(), QStringList({"A"}));
    QVERIFY(box->butRemoveElements()->isEnabled());
    QVERIFY(box->butEditElements()->isEnabled());
}

void TestViewButtonBox::removeButtonAndMissingGetters()
{
    QWidget panel;
    auto *box = new ViewButtonBox(&panel);
    box->addCommonViewButtons();
    // The common buttons don't include saving, so the getter returns null, and removing that
    // button is a call without effect on the others.
    QVERIFY(!box->butSaveElement());
    box->removeButton(ViewButtonBox::SaveElement);
    QVERIFY(box->butEditElements());

    // QPointer turns null when its object is destroyed, which shows that removeButton() deletes
    // the button at once and doesn't merely take it out of the box.
    const QPointer<QAbstractButton> edit = box->butEditElements();
    box->removeButton(ViewButtonBox::EditSelection);
    QVERIFY(!box->butEditElements());
    QVERIFY(edit.isNull());
    QVERIFY(box->butAddElement());
}

int main(int argc, char *argv[])
{
    // Set before the application object, so a path asked for while that object is built already
    // lies in the test folders.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestViewButtonBox test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewbuttonbox.moc"
