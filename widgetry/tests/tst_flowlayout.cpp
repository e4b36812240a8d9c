/*
 * Checks a layout that places items from left to right and starts a new row when the next one does
 * not fit, together with a widget that hosts such a layout. The geometry tests use widgets of
 * fixed size and ask the layout directly, without showing anything, so each expected number
 * follows from margin, spacing and item sizes. Other tests check the order of the widgets, which
 * objects survive when the layout is emptied, and where the spacing comes from.
 */
#include "widgetry/Widgets/Layout/FlowLayout.h"
#include "widgetry/Widgets/Layout/FlowLayoutWidget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QtTest>

namespace {

// The fixed size makes the layout's results exact, and the object name is what names() returns
// when an order is compared.
QWidget *fixedWidget(QWidget *parent, int width, int height, const QString &name = QString())
{
    auto *widget = new QWidget(parent);
    widget->setFixedSize(width, height);
    widget->setObjectName(name);
    return widget;
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList result;
    for (const QWidget *widget : widgets)
        result << widget->objectName();
    return result;
}

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    void itemsFlowAndWrap();
    void widerItemSitsAloneUnshrunk();
    void heightForWidthOfEmptyLayout();
    void insertWidget_data();
    void insertWidget();
    void allWidgetsDepthFirst();
    void resetAndDeleteWidgets();
    void spacingFallsBackToParent();
    void minimumSizeAndWidget();
};

void TestFlowLayout::itemsFlowAndWrap()
{
    QWidget host;
    auto *layout = new FlowLayout(&host, 0, 5);
    QWidget *a = fixedWidget(&host, 50, 20);
    QWidget *b = fixedWidget(&host, 50, 30);
    QWidget *c = fixedWidget(&host, 50, 20);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addWidget(c);

    // With margin 0 and spacing 5, b starts at 50 + 5 = 55 and ends at 105. c would run from 110
    // to 160, past 120, so it wraps to y = 30 + 5 = 35, below the tallest item of the first row.
    layout->setGeometry(QRect(0, 0, 120, 300));
    QCOMPARE(a->geometry(), QRect(0, 0, 50, 20));
    QCOMPARE(b->geometry(), QRect(55, 0, 50, 30));
    QCOMPARE(c->geometry(), QRect(0, 35, 50, 20));
    // Two rows need 35 + 20 = 55. At a width of 500 the three items share one row of height 30.
    QCOMPARE(layout->heightForWidth(120), 55);
    QCOMPARE(layout->heightForWidth(500), 30);
    QVERIFY(layout->hasHeightForWidth());
    QCOMPARE(layout->expandingDirections(), Qt::Orientations());
}

void TestFlowLayout::widerItemSitsAloneUnshrunk()
{
    QWidget host;
    auto *layout = new FlowLayout(&host, 7, 5);
    QWidget *before = fixedWidget(&host, 50, 20);
    QWidget *wide = fixedWidget(&host, 300, 30);
    QWidget *after = fixedWidget(&host, 50, 20);
    layout->addWidget(before);
    layout->addWidget(wide);
    layout->addWidget(after);

    // Margins of 7 leave 186 of the 200, so the item 300 wide fits in no row. It gets a row to
    // itself and keeps its width, running over the edge. The rows start at 7, 7 + 20 + 5 = 32 and
    // 32 + 30 + 5 = 67.
    layout->setGeometry(QRect(0, 0, 200, 400));
    QCOMPARE(before->geometry(), QRect(7, 7, 50, 20));
    QCOMPARE(wide->geometry(), QRect(7, 32, 300, 30));
    QCOMPARE(after->geometry(), QRect(7, 67, 50, 20));
    QCOMPARE(layout->heightForWidth(200), 67 + 20 + 7);
}

void TestFlowLayout::heightForWidthOfEmptyLayout()
{
    FlowLayout layout(7, 5);
    // With no items only the top and bottom margins count: 7 + 7 here, 4 + 6 after the change.
    QCOMPARE(layout.heightForWidth(100), 14);
    layout.setContentsMargins(3, 4, 5, 6);
    QCOMPARE(layout.heightForWidth(100), 10);
    QCOMPARE(layout.count(), 0);
    // Positions that do not exist, a negative one included, give null.
    QVERIFY(!layout.itemAt(0));
    QVERIFY(!layout.takeAt(0));
    QVERIFY(!layout.takeAt(-1));
}

void TestFlowLayout::insertWidget_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("first") << 0 << QStringList{"new", "a", "b", "c"};
    QTest::newRow("middle") << 2 << QStringList{"a", "b", "new", "c"};
    // An index beyond the last item appends.
    QTest::newRow("past the end") << 100 << QStringList{"a", "b", "c", "new"};
}

void TestFlowLayout::insertWidget()
{
    QFETCH(int, index);
    QFETCH(QStringList, order);

    FlowLayoutWidget host;
    host.addWidget(fixedWidget(&host, 10, 10, "a"));
    host.addWidget(fixedWidget(&host, 10, 10, "b"));
    host.addWidget(fixedWidget(&host, 10, 10, "c"));
    // Created without a parent, so the parent found below must have been set by insertWidget.
    host.insertWidget(index, fixedWidget(nullptr, 10, 10, "new"));

    QCOMPARE(host.count(), 4);
    QCOMPARE(names(host.allWidgets()), order);
    QCOMPARE(host.findChild<QWidget *>("new")->parentWidget(), &host);
}

// The widgets of a nested layout are listed at that layout's own position, between first and last.
// The static form gives the same list and accepts null.
void TestFlowLayout::allWidgetsDepthFirst()
{
    QWidget host;
    auto *layout = new FlowLayout(&host);
    layout->addWidget(fixedWidget(&host, 10, 10, "first"));
    auto *nested = new QHBoxLayout;
    nested->addWidget(fixedWidget(&host, 10, 10, "nested1"));
    nested->addWidget(fixedWidget(&host, 10, 10, "nested2"));
    layout->addItem(nested);
    layout->addWidget(fixedWidget(&host, 10, 10, "last"));

    const QStringList expected{"first", "nested1", "nested2", "last"};
    QCOMPARE(names(layout->allWidgets()), expected);
    QCOMPARE(names(FlowLayout::allWidgets(layout)), expected);
    QVERIFY(FlowLayout::allWidgets(nullptr).isEmpty());
}

// resetLayout removes the items and deletes the nested layout but leaves the five widgets alive,
// while deleteAllWidgetsFromLayout deletes the widgets too. The QPointers tell the cases apart by
// turning null or not.
void TestFlowLayout::resetAndDeleteWidgets()
{
    QWidget host;
    auto *layout = new FlowLayout(&host);
    QList<QPointer<QWidget>> widgets;
    for (int i = 0; i < 4; ++i) {
        widgets << fixedWidget(&host, 10, 10);
        layout->addWidget(widgets.last());
    }
    QPointer<QHBoxLayout> nested = new QHBoxLayout;
    widgets << fixedWidget(&host, 10, 10);
    nested->addWidget(widgets.last());
    layout->addItem(nested);

    layout->resetLayout();
    QCOMPARE(layout->count(), 0);
    QVERIFY(nested.isNull());
    for (const QPointer<QWidget> &widget : widgets)
        QVERIFY(!widget.isNull());

    // All five go back in directly, including the one that sat in the nested layout, so that the
    // next call has each of them to delete.
    for (const QPointer<QWidget> &widget : widgets)
        layout->addWidget(widget);
    layout->deleteAllWidgetsFromLayout();
    QCOMPARE(layout->count(), 0);
    // No event loop runs in between, so the widgets must be deleted at once and not by
    // deleteLater.
    for (const QPointer<QWidget> &widget : widgets)
        QVERIFY(widget.isNull());
}

void TestFlowLayout::spacingFallsBackToParent()
{
    QWidget host;
    auto *layout = new FlowLayout(&host);
    // -1 means that no spacing was set; the horizontal and vertical values then come from the
    // style of the parent widget.
    QCOMPARE(layout->spacing(), -1);
    QCOMPARE(layout->horizontalSpacing(),
             host.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &host));
    QCOMPARE(layout->verticalSpacing(),
             host.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &host));

    FlowLayout orphan;
    // With no parent to ask, -1 is passed on.
    QCOMPARE(orphan.horizontalSpacing(), -1);

    // An explicit value wins over the style in both directions.
    layout->setSpacing(4);
    QCOMPARE(layout->spacing(), 4);
    QCOMPARE(layout->horizontalSpacing(), 4);
    QCOMPARE(layout->verticalSpacing(), 4);
}

void TestFlowLayout::minimumSizeAndWidget()
{
    FlowLayoutWidget host(nullptr, 3, 2);
    // The margin of 3 goes to the layout, not to the widget around it.
    QCOMPARE(host.contentsMargins(), QMargins());
    QCOMPARE(host.layout()->sizeConstraint(), QLayout::SetMinimumSize);
    host.addWidget(fixedWidget(&host, 40, 10));
    host.addWidget(fixedWidget(&host, 20, 30));
    // The largest width and the largest height, here from different items, plus the margins: 40 +
    // 2 * 3 = 46 and 30 + 2 * 3 = 36. The spacing of 2 plays no part.
    QCOMPARE(host.layout()->minimumSize(), QSize(46, 36));
    QCOMPARE(host.layout()->sizeHint(), QSize(46, 36));

    host.setMargin(0);
    QCOMPARE(host.layout()->minimumSize(), QSize(40, 30));
    host.setSpacing(9);
    QCOMPARE(host.layout()->spacing(), 9);
}

QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
