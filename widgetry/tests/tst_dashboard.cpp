/*
 * Checks a tile dashboard from its geometry up to its two front ends. A grid definition is filled
 * with columns, rows and buttons and then queried directly, painted into an image, or handed to
 * the widget board or the graphics view, which build their tiles from it. Most tests share one
 * small grid, so numbers such as 306, 314 and 326 recur in all these forms and must agree. Buttons
 * are set up before the grid is handed over with setGrid, and tiles are then looked up by
 * identifier.
 */
#include "widgetry/Widgets/Dashboard/DashBoardGrid.h"
#include "widgetry/Widgets/Dashboard/TuileBoardScene.h"
#include "widgetry/Widgets/Dashboard/TuileBoardView.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItem.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

const char *const IconPath = ":/search_edit/search_icon.png";

} // namespace

// Stands for a widget that a tile hosts in place of its icon.
class CustomTileContent : public QWidget
{
    Q_OBJECT
public:
    // The two lists keep what the slots receive, in order. The test makes no connection itself, so
    // entries appear only if building the board has linked the tile's signals to this widget.
    QList<QColor> backgrounds;
    QList<bool> overs;

public slots:
    void onColorBackgroundChanged(const QColor &color) { backgrounds.append(color); }
    void onOverChanged(bool over) { overs.append(over); }
};

// Each slot builds its own grid, and twoColumnGrid() supplies the common one, so changing its
// sizes shifts the expected values in many tests.
class TestDashboard : public QObject
{
    Q_OBJECT

private slots:
    void buttonRectangles();
    void gridSize();
    void positionOutsideGrid();
    void innerLayout_data();
    void innerLayout();
    void paintGridFillsTilesOnly();
    void tintedIconStaysInItsRectangle();

    void tooltipFallsBackToPlainLabel();
    void getTuileFindsByIdentifier();
    void pressReleaseOutsideClicksAndRestores();
    void hoverDarkensUntilLeft();
    void customWidgetTakesIconPlace();

    void sceneBuildsOneItemPerButton();

private:
    static DashBoardGrid twoColumnGrid();
};

// Column edges lie at x = 0, 310 and 330, row edges at y = 0 and 100. The second column is narrow
// on purpose to keep the numbers small; buttons are left to the caller.
DashBoardGrid TestDashboard::twoColumnGrid()
{
    DashBoardGrid grid;
    grid.addColumn(310);
    grid.addColumn(20);
    grid.addRow(100);
    return grid;
}

void TestDashboard::buttonRectangles()
{
    DashBoardGrid grid = twoColumnGrid();
    grid.addRow(60);
    // The definitions are copied out of the grid, so adding further buttons cannot change what is
    // measured.
    const GridButtonDef first = *grid.addButton(0, 0, 1, 1);
    const GridButtonDef second = *grid.addButton(1, 0, 1, 1);
    const GridButtonDef lower = *grid.addButton(0, 1, 2, 1);

    // The spacing of 9 is halved to 4 whole pixels and taken off inner and far edges: 310 - 4 =
    // 306 and 100 - 4 = 96. The next column begins at 310 + 4 = 314 and ends at 330 - 4 = 326. The
    // outer left and top edges stay at 0.
    QCOMPARE(grid.rectButton(first), QRectF(QPointF(0, 0), QPointF(306, 96)));
    QCOMPARE(grid.rectButton(second).left(), 314.0);
    QCOMPARE(grid.rectButton(second).right(), 326.0);
    // A button two columns wide also covers the gap between them, so it runs unbroken from 0 to
    // 326.
    QCOMPARE(grid.rectButton(lower), QRectF(QPointF(0, 104), QPointF(326, 156)));
}

void TestDashboard::gridSize()
{
    DashBoardGrid grid;
    grid.addColumn(100);
    grid.addColumn(100);
    grid.addRow(50);
    // The overall size subtracts an exact half of the spacing, 4.5, unlike the whole 4 used for
    // button rectangles: 200 - 4.5 = 195.5 and 50 - 4.5 = 45.5.
    QCOMPARE(grid.size(), QSizeF(195.5, 45.5));
    QCOMPARE(grid.rect(), QRectF(0, 0, 195.5, 45.5));
    QCOMPARE(grid.spacing(), 9);
}

void TestDashboard::positionOutsideGrid()
{
    const DashBoardGrid grid = twoColumnGrid();
    // An index equal to the number of columns or rows is valid and names the far edge, here 310 +
    // 20 = 330 and 100. Anything beyond that, or negative, gives (-1, -1).
    QCOMPARE(grid.position(2, 1), QPointF(330, 100));
    QCOMPARE(grid.position(3, 0), QPointF(-1, -1));
    QCOMPARE(grid.position(0, -1), QPointF(-1, -1));
}

void TestDashboard::innerLayout_data()
{
    QTest::addColumn<QRectF>("tile");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("text");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("flags");

    const int bottom = Qt::TextWordWrap | Qt::AlignBottom;
    const int centred = Qt::TextWordWrap | Qt::AlignVCenter;
    // The icon is centred, (100 - 60) / 2 = 20, and the text starts right below it at 12 + 60 =
    // 72. A margin of 6 leaves 88 pixels of width and ends the text at 94.
    QTest::newRow("square") << QRectF(0, 0, 100, 100) << QRect(20, 12, 60, 60)
                            << QRect(6, 72, 88, 22) << 12 << bottom;
    // The icon moves to the right edge, 300 - 10 - 80 = 210, and the text ends at 190, 20 pixels
    // before it. This is the one shape whose text is centred vertically.
    QTest::newRow("wide") << QRectF(0, 0, 300, 100) << QRect(210, 10, 80, 80)
                          << QRect(20, 0, 170, 100) << 22 << centred;
    // The text takes the left half less its margin, from 10 to 75, and the icon sits in the top
    // right corner at 150 - 10 - 40 = 100.
    QTest::newRow("landscape") << QRectF(0, 0, 150, 100) << QRect(100, 10, 40, 40)
                               << QRect(10, 10, 65, 80) << 13 << bottom;
    // Rectangles are given relative to the tile wherever it sits on the board.
    QTest::newRow("landscape moved") << QRectF(314, 104, 150, 100) << QRect(100, 10, 40, 40)
                                     << QRect(10, 10, 65, 80) << 13 << bottom;
    // Icon above text again: (150 - 90) / 2 = 30 across, with the text from 20 + 90 = 110 down to
    // 290, 10 short of the bottom.
    QTest::newRow("tall portrait") << QRectF(0, 0, 150, 300) << QRect(30, 20, 90, 90)
                                   << QRect(10, 110, 130, 180) << 26 << bottom;
}

void TestDashboard::innerLayout()
{
    QFETCH(QRectF, tile);
    QFETCH(QRect, icon);
    QFETCH(QRect, text);
    QFETCH(int, fontSize);
    QFETCH(int, flags);

    GridButtonDef button;
    TuilePaintingProperties properties;
    button.compute(tile, &properties);
    QCOMPARE(properties.iconRect, icon);
    QCOMPARE(properties.textRect, text);
    QCOMPARE(properties.fontSize, fontSize);
    QCOMPARE(properties.textFlags, flags);
    // No icon path was set, so the layout still reserves the icon's rectangle but leaves the
    // pixmap null.
    QVERIFY(properties.icon.isNull());
}

void TestDashboard::paintGridFillsTilesOnly()
{
    DashBoardGrid grid = twoColumnGrid();
    grid.addButton(0, 0, 1, 1)->backgroundColor = Qt::red;
    grid.addButton(1, 0, 1, 1)->backgroundColor = Qt::blue;

    QImage image(340, 110, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The enclosing block destroys the painter, and so ends painting, before the pixels are
        // read.
        QPainter painter(&image);
        grid.paintGrid(QPointF(5, 5), &painter);
    }
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
    // With the offset of 5, grid column 305 is the last one of the first tile, 310 lies in the gap
    // between 306 and 314, and 314 is the first column of the second tile. Pixel (2, 2) lies
    // before the offset and must stay untouched.
    QCOMPARE(image.pixelColor(5 + 305, 50), QColor(Qt::red));
    QCOMPARE(image.pixelColor(5 + 310, 50), QColor(Qt::white));
    QCOMPARE(image.pixelColor(5 + 314, 50), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
}

void TestDashboard::tintedIconStaysInItsRectangle()
{
    GridButtonDef button;
    button.backgroundColor = Qt::red;
    button.foregroundColor = Qt::white;
    button.iconPath = IconPath;

    TuilePaintingProperties properties;
    // Computed separately to learn where the icon belongs, so the painted pixels can be sorted
    // into inside and outside.
    button.compute(QRectF(0, 0, 100, 100), &properties);
    QVERIFY(!properties.icon.isNull());

    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        TuileItemState state;
        button.paint(QRectF(0, 0, 100, 100), &state, &painter);
    }
    int whiteInside = 0;
    int notRedOutside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Inside, only exact white counts, as blended edge pixels differ from it; more than
            // 100 of the 3600 pixels is enough to show the tint. Outside, a single pixel that is
            // not pure red fails the test, which catches an icon or tint that spills over.
            if (properties.iconRect.contains(x, y))
                whiteInside += pixel == QColor(Qt::white) ? 1 : 0;
            else
                notRedOutside += pixel != QColor(Qt::red) ? 1 : 0;
        }
    }
    QVERIFY(whiteInside > 100);
    QCOMPARE(notRedOutside, 0);

    button.iconPath = QStringLiteral(":/no/such/icon.png");
    // The properties still hold the icon from the first call, so compute() has to clear it when
    // the file cannot be loaded.
    button.compute(QRectF(0, 0, 100, 100), &properties);
    QVERIFY(properties.icon.isNull());
}

void TestDashboard::tooltipFallsBackToPlainLabel()
{
    DashBoardGrid grid = twoColumnGrid();
    GridButtonDef *plain = grid.addButton(0, 0, 1, 1);
    plain->label = QStringLiteral("<b>Edit</b> pages");
    plain->setIdentifier("edit");
    GridButtonDef *withTooltip = grid.addButton(1, 0, 1, 1);
    withTooltip->label = QStringLiteral("<b>Publish</b>");
    withTooltip->tooltip = QStringLiteral("Send the site");
    withTooltip->setIdentifier("publish");

    TuileBoardWidget board;
    board.setGrid(grid);
    // The board is as large as the far corner of its tiles: 330 - 4 by 100 - 4.
    QCOMPARE(board.minimumSize(), QSize(326, 96));

    TuileItemWidget *edit = board.getTuile("edit");
    QVERIFY(edit);
    // Without a tooltip of its own a tile shows its label with the markup removed, while label()
    // still returns the markup. A tooltip that was set wins over the label, as the second tile
    // shows.
    QCOMPARE(edit->toolTip(), QStringLiteral("Edit pages"));
    QCOMPARE(edit->label(), QStringLiteral("<b>Edit</b> pages"));
    QCOMPARE(board.getTuile("publish")->toolTip(), QStringLiteral("Send the site"));

    edit->setLabel(QStringLiteral("<i>Open</i>"));
    // The fallback is worked out again whenever the label changes; otherwise the old text would
    // remain in the tooltip.
    QCOMPARE(edit->toolTip(), QStringLiteral("Open"));
    auto *label = edit->findChild<QLabel *>();
    QVERIFY(label);
    QVERIFY(label->text().contains(QStringLiteral("color:#ffffff;")));
    QVERIFY(label->text().contains(QStringLiteral("<i>Open</i>")));
    // The inner label covers part of the tile, so it must let mouse events through for hovering
    // and pressing to reach the tile.
    QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestDashboard::getTuileFindsByIdentifier()
{
    DashBoardGrid grid = twoColumnGrid();
    grid.addButton(0, 0, 1, 1)->setIdentifier("first");
    grid.addButton(1, 0, 1, 1)->setIdentifier("second");

    // The host is declared before the board, so the board is destroyed first and detaches itself.
    // In the other order the host would delete a child that lives on the stack.
    QWidget host;
    TuileBoardWidget board(&host);
    board.setGrid(grid);
    // The geometry is the button's rectangle in whole pixels: from 314 to 326 is a width of 12. An
    // unknown identifier gives null, as the next check shows.
    QCOMPARE(board.getTuile("second")->geometry(), QRect(314, 0, 12, 96));
    QVERIFY(!board.getTuile("third"));
}

void TestDashboard::pressReleaseOutsideClicksAndRestores()
{
    QAction action(nullptr);
    QSignalSpy triggered(&action, &QAction::triggered);

    DashBoardGrid grid = twoColumnGrid();
    GridButtonDef *button = grid.addButton(0, 0, 1, 1);
    button->setIdentifier("tile");
    // Links the button to the action before the board exists, so building the tile has to carry
    // the connection over.
    button->connect(&action, SLOT(trigger()));

    TuileBoardWidget board;
    board.setGrid(grid);
    TuileItemWidget *tile = board.getTuile("tile");
    QVERIFY(tile);
    QSignalSpy clicked(tile, &TuileItemWidget::clicked);
    const QPoint home = tile->pos();

    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
    // A press nudges the tile by 2 pixels both ways as feedback. The original position must be
    // remembered, because the release has to restore it exactly.
    QCOMPARE(tile->pos(), home + QPoint(2, 2));
    QCOMPARE(clicked.count(), 0);

    // The point lies far outside the 306 x 96 tile, yet the release still completes the click.
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(400, 300));
    QCOMPARE(tile->pos(), home);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(triggered.count(), 1);
}

void TestDashboard::hoverDarkensUntilLeft()
{
    DashBoardGrid grid = twoColumnGrid();
    GridButtonDef *button = grid.addButton(0, 0, 1, 1);
    button->backgroundColor = QColor(100, 150, 200);
    button->setIdentifier("tile");

    TuileBoardWidget board;
    board.setGrid(grid);
    TuileItemWidget *tile = board.getTuile("tile");
    QSignalSpy over(tile, &TuileItemWidget::overChanged);
    QSignalSpy background(tile, &TuileItemWidget::colorBackgroundChanged);

    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &move);
    // The repeated move happens while the tile is already hovered, so it must not announce the
    // state again.
    QApplication::sendEvent(tile, &move);
    QCOMPARE(over.count(), 1);
    QCOMPARE(over.at(0).at(0).toBool(), true);
    // darker(120) divides the brightness by 1.2, so the strongest channel drops from 200 to about
    // 167. The signal carries the darkened colour, not the configured one.
    QCOMPARE(background.at(0).at(0).value<QColor>(), QColor(100, 150, 200).darker(120));

    QImage image = tile->grab().toImage();
    // Comparing rgb() values reduces both sides to 8 bits per channel, the precision of the
    // grabbed image.
    QCOMPARE(image.pixelColor(1, 1).rgb(), QColor(100, 150, 200).darker(120).rgb());

    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
    // Called while the button is still down, so it has to end both the hover and the press.
    tile->leaveOverState();
    QCOMPARE(over.count(), 2);
    QCOMPARE(over.at(1).at(0).toBool(), false);
    QCOMPARE(background.at(1).at(0).value<QColor>(), QColor(100, 150, 200));
    image = tile->grab().toImage();
    QCOMPARE(image.pixelColor(1, 1).rgb(), QColor(100, 150, 200).rgb());

    // Pressed was cleared with the hover: a release alone is no click.
    QSignalSpy clicked(tile, &TuileItemWidget::clicked);
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 0);
}

void TestDashboard::customWidgetTakesIconPlace()
{
    auto *content = new CustomTileContent;
    QPointer<CustomTileContent> guard(content);

    DashBoardGrid grid;
    // 104 less the half spacing gives a 100 x 100 tile.
    grid.addColumn(104);
    grid.addRow(104);
    GridButtonDef *button = grid.addButton(0, 0, 1, 1);
    button->backgroundColor = Qt::darkGreen;
    button->setIdentifier("custom");
    button->setWidgetCustom(content);

    TuileBoardWidget board;
    board.setGrid(grid);
    TuileItemWidget *tile = board.getTuile("custom");
    // Building the board moves the widget into the tile, which then owns it. It receives the
    // rectangle that the square layout gives the icon.
    QCOMPARE(content->parentWidget(), tile);
    QCOMPARE(content->geometry(), QRect(20, 12, 60, 60));
    // The background is reported once during the build, so a hosted widget can match its tile
    // before any hovering takes place.
    QCOMPARE(content->backgrounds, QList<QColor>{QColor(Qt::darkGreen)});

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &move);
    QCOMPARE(content->overs, QList<bool>{true});
    QCOMPARE(content->backgrounds.last().rgb(), QColor(Qt::darkGreen).darker(120).rgb());

    // A custom widget that died before the board was built is skipped.
    DashBoardGrid other = grid;
    // Deleted after the button received it but before setGrid() reads it, so the button must not
    // rely on a plain pointer to it.
    auto *gone = new QWidget;
    GridButtonDef *second = other.addButton(0, 0, 1, 1);
    second->setIdentifier("gone");
    second->setWidgetCustom(gone);
    delete gone;
    TuileBoardWidget otherBoard;
    otherBoard.setGrid(other);
    // Only the widget is left out: the tile is still built and can be found by its identifier.
    QVERIFY(otherBoard.getTuile("gone"));
}

void TestDashboard::sceneBuildsOneItemPerButton()
{
    DashBoardGrid grid = twoColumnGrid();
    grid.addButton(0, 0, 1, 1)->backgroundColor = Qt::red;
    grid.addButton(1, 0, 1, 1)->backgroundColor = Qt::blue;

    TuileBoardView view;
    view.setGrid(grid);
    TuileBoardScene *scene = view.boardScene();
    QCOMPARE(view.scene(), scene);
    QCOMPARE(scene->sceneRect(), grid.rect());
    QCOMPARE(scene->items().size(), 2);

    // The order of items() depends on stacking, so the rectangles are collected first and then
    // looked up regardless of order.
    QList<QRectF> rects;
    for (QGraphicsItem *item : scene->items()) {
        // QGraphicsItem is not a QObject, so qobject_cast is not available here.
        auto *tile = dynamic_cast<TuileItem *>(item);
        QVERIFY(tile);
        QVERIFY(tile->isVisible());
        QVERIFY(tile->acceptHoverEvents());
        rects.append(tile->boundingRect());
    }
    // Bounding rectangles are in board coordinates, with the second starting at 314, and equal
    // those the grid reports for the same buttons.
    QVERIFY(rects.contains(QRectF(QPointF(0, 0), QPointF(306, 96))));
    QVERIFY(rects.contains(QRectF(QPointF(314, 0), QPointF(326, 96))));
}

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
