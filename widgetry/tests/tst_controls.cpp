/*
 * Drives real control widgets and compares what a user would see or a caller would receive with
 * expected values. Painting is checked by rendering a widget into a transparent image and
 * measuring its pixels with the helpers at the top, so no stored reference pictures are needed.
 * Behaviour is checked through signal spies, child widgets found by type, and synthetic wheel or
 * click input. Where a slot has a partner ending in _data, Qt Test runs that one first and then
 * repeats the slot for each row it added, handing the columns over through QFETCH.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Controls/CheckBox.h"
#include "widgetry/Widgets/Controls/DrawGuiElement.h"
#include "widgetry/Widgets/Controls/GroupBoxExpandable.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/Controls/Slider.h"
#include "widgetry/Widgets/Controls/SliderSpinBox.h"
#include "widgetry/Widgets/Controls/SpinBox.h"
#include "widgetry/Widgets/Controls/TableWidgetCellPixmap.h"
#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "widgetry/Widgets/Loaders/LoaderWidget.h"
#include "widgetry/Widgets/Loaders/OldLoaderWidget.h"
#include "widgetry/Widgets/Loaders/RemoveableLabel.h"
#include "widgetry/Widgets/Loaders/WidgetDisplayResult.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

// A new QImage has uninitialised pixels, so the fill is what lets the helpers below treat a
// non-zero alpha as "something was painted here".
QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The widget's own painting, without any background.
QImage paintedImage(QWidget *widget)
{
    QImage image = transparentImage(widget->size());
    // Passing DrawChildren alone drops DrawWindowBackground, which render() includes by default.
    // With the background drawn, the alpha measurements would cover the whole widget instead of
    // the shapes it paints.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Grows a rectangle by one-pixel squares. Uniting with a null QRect yields the other operand, so
// the first painted pixel starts the bounds, and an image with nothing painted returns a null
// rectangle, which callers use as "drew nothing".
QRect paintedBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Sum of the coverage of one column: the painted height there.
double columnCoverage(const QImage &image, int x)
{
    // Summing alpha rather than counting pixels keeps antialiased edges accurate: a shape covering
    // four full pixels and two half-covered ones gives about 5, not 6.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

// Centre of the white handle along the middle row.
double handleCentre(const QImage &image)
{
    // A 20-pixel-high image is sampled at row 10. Requiring full opacity and all three channels
    // above 240 leaves out the blended rim and the groove, so only the white fill contributes.
    const int y = image.height() / 2;
    double sum = 0;
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.alpha() == 255 && c.red() > 240 && c.green() > 240 && c.blue() > 240) {
            sum += x;
            ++count;
        }
    }
    // The result is the mean index of the matching pixels: columns 95 to 105 give 100. Without a
    // match it is -1, which fails the callers' checks instead of dividing by zero.
    return count ? sum / count : -1;
}

// The match is exact, alpha included, so a colour that appears only in blended edge pixels is not
// found.
bool containsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// The most opaque pixel of an image.
QColor strongestPixel(const QImage &image)
{
    // Starts fully transparent, and the strict comparison keeps the first of several equally
    // opaque pixels. An image without paint therefore returns a transparent colour, which does not
    // equal opaque Qt::black.
    QColor best(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > best.alpha())
                best = c;
        }
    }
    return best;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests. Each one builds
// its own widgets, so widget state does not carry over from one to the next.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void spinBox_wheelGoesToScrollArea_data();
    void spinBox_wheelGoesToScrollArea();
    void spinBox_setValueMuted();
    void slider_paintedGeometry_data();
    void slider_paintedGeometry();
    void slider_positionOfHandle_data();
    void slider_positionOfHandle();
    void sliderSpinBox_syncAndModified();
    void checkBox_modifiedAndMuted();
    void groupBoxExpandable_foldsContent();
    void drawCountIndicator_data();
    void drawCountIndicator();
    void putMultilangIcon();
    void tableWidgetCellPixmap();
    void fileResources_iconCheck_data();
    void fileResources_iconCheck();
    void fileResources_embeddedImages_data();
    void fileResources_embeddedImages();
    void loaderWidget_colour_data();
    void loaderWidget_colour();
    void oldLoaderWidget_drawsFrames();
    void displayResult_data();
    void displayResult();
    void removeableLabel_removesOnce();
};

void TestControls::spinBox_wheelGoesToScrollArea_data()
{
    QTest::addColumn<bool>("leavesWheel");
    QTest::newRow("SpinBox") << true;
    // The same event on a plain spin box changes its value: the set-up is sound.
    QTest::newRow("plain QSpinBox") << false;
}

void TestControls::spinBox_wheelGoesToScrollArea()
{
    QFETCH(bool, leavesWheel);

    QScrollArea area;
    auto *content = new QWidget;
    // Content of 2000 pixels in a 200-pixel-high area gives the vertical scroll bar a range to
    // move in; without it, the bar would stay at 0 whatever happened to the wheel event.
    content->setFixedSize(200, 2000);
    QSpinBox *spin = leavesWheel ? new SpinBox(content) : new QSpinBox(content);
    spin->setRange(0, 100);
    spin->setValue(50);
    spin->move(10, 10);
    // The scroll area takes ownership of the content, and with it the spin box, so neither is
    // deleted here.
    area.setWidget(content);
    area.resize(220, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.verticalScrollBar()->value(), 0);

    const QPoint pos = spin->rect().center();
    // An angle delta of -120 is one standard wheel notch downwards. It takes a plain spin box from
    // 50 to 49, or raises the scroll bar's value if the event reaches the area.
    QWheelEvent wheel(pos, spin->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered as the system delivers it: only then does it travel up to the parents.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(spin, &wheel);

    // Exactly one of the two widgets may react. Checking both values in both rows catches an event
    // that is handled twice as well as one that is lost.
    if (leavesWheel) {
        QCOMPARE(spin->value(), 50);
        QVERIFY(area.verticalScrollBar()->value() > 0);
    } else {
        QCOMPARE(spin->value(), 49);
        QCOMPARE(area.verticalScrollBar()->value(), 0);
    }
}

void TestControls::spinBox_setValueMuted()
{
    SpinBox spin;
    QSignalSpy spy(&spin, QOverload<int>::of(&QSpinBox::valueChanged));
    spin.setValueMuted(7);
    QCOMPARE(spin.value(), 7);
    QCOMPARE(spy.count(), 0);
    // A normal change right after the muted one must emit again, which shows that the muting ended
    // with the call.
    spin.setValue(8);
    QCOMPARE(spy.count(), 1);

    // A blocking set by the caller survives the muted call.
    spin.blockSignals(true);
    spin.setValueMuted(9);
    QVERIFY(spin.signalsBlocked());
}

void TestControls::slider_paintedGeometry_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("handle");
    QTest::addColumn<double>("groove");

    QTest::newRow("20 pixels high") << 20 << 11.0 << 6.0;
    QTest::newRow("12 pixels high") << 12 << 6.0 << 3.0;
}

void TestControls::slider_paintedGeometry()
{
    QFETCH(int, height);
    QFETCH(double, handle);
    QFETCH(double, groove);

    Slider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    // Half of the range puts the handle near x = 100, well clear of column 150, where the groove
    // is measured on its own.
    slider.setValue(50);
    slider.resize(200, height);
    const QImage image = paintedImage(&slider);

    const double centre = handleCentre(image);
    QVERIFY(centre > 0);
    // The outline adds up to one pixel to the filled circle.
    const double handleHeight = columnCoverage(image, qRound(centre));
    // The tolerance leans upwards because of the outline: an expected 11 accepts 10.5 to 12.5.
    QVERIFY2(handleHeight >= handle - 0.5 && handleHeight <= handle + 1.5,
             qPrintable(QString::number(handleHeight)));
    const double grooveHeight = columnCoverage(image, 150);
    QVERIFY2(qAbs(grooveHeight - groove) <= 0.5, qPrintable(QString::number(grooveHeight)));
}

// Expected centres follow 7.5 + 185 * (value - minimum) / (maximum - minimum). The middle row
// gives 7.5 + 185 * 50 / 100 = 100.
void TestControls::slider_positionOfHandle_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<double>("expectedCentre");
    QTest::addColumn<bool>("valuePartShows");

    // Width 200, handle 11: the groove runs 185 pixels from x = 7.5 (its centre is the
    // widget's).
    QTest::newRow("middle") << 100 << 50 << 150 << 100.0 << true;
    // At the minimum the part of the groove before the handle has no length, so its colour must
    // not appear at all.
    QTest::newRow("minimum") << 50 << 50 << 150 << 7.5 << false;
    // The full groove length is added: 7.5 + 185 = 192.5.
    QTest::newRow("maximum") << 150 << 50 << 150 << 192.5 << true;
    // With minimum equal to maximum the fraction would be 0 / 0, so this row pins the outcome: the
    // handle rests at the start of the groove.
    QTest::newRow("empty range") << 5 << 5 << 5 << 7.5 << false;
}

void TestControls::slider_positionOfHandle()
{
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(double, expectedCentre);
    QFETCH(bool, valuePartShows);

    Slider slider(Qt::Horizontal);
    // The range has to come first. A QSlider clamps its value to the current range, 0 to 99 by
    // default, so setting 150 earlier would leave 99.
    slider.setRange(minimum, maximum);
    slider.setValue(value);
    slider.resize(200, 20);
    const QImage image = paintedImage(&slider);

    const double centre = handleCentre(image);
    // Pixel x covers the span from x to x + 1, so a mean of pixel indices lies about half a pixel
    // left of the geometric centre. The tolerance of one pixel absorbs that.
    QVERIFY2(qAbs(centre - expectedCentre) <= 1.0, qPrintable(QString::number(centre)));
    QCOMPARE(containsColour(image, QColor(QStringLiteral("#817e7e"))), valuePartShows);
}

void TestControls::sliderSpinBox_syncAndModified()
{
    SliderSpinBox box;
    QSlider *slider = box.findChild<QSlider *>();
    QSpinBox *spin = box.findChild<QSpinBox *>();
    QVERIFY(slider && spin);
    QSignalSpy modified(&box, &SliderSpinBox::modified);

    int variable = 42;
    // Loads 42 from the variable into both controls without reporting a modification. The box
    // keeps the address, as the edits below show up in the variable, so the variable must stay
    // alive while the box can still change.
    box.sync(&variable);
    QCOMPARE(slider->value(), 42);
    QCOMPARE(spin->value(), 42);
    QCOMPARE(box.value(), 42);
    QCOMPARE(modified.count(), 0);

    slider->setValue(43);
    QCOMPARE(variable, 43);
    QCOMPARE(spin->value(), 43);
    // The slider's change also moves the spin box, yet it counts as one modification: the update
    // must not bounce back as a second one. The spin box edit below checks the opposite direction.
    QCOMPARE(modified.count(), 1);

    spin->setValue(44);
    QCOMPARE(variable, 44);
    QCOMPARE(slider->value(), 44);
    QCOMPARE(modified.count(), 2);

    // A muted change still writes the variable.
    box.setValueMuted(20);
    QCOMPARE(variable, 20);
    QCOMPARE(slider->value(), 20);
    // The count stays at 2 although both controls and the variable moved to 20.
    QCOMPARE(modified.count(), 2);
    QVERIFY(!box.signalsBlocked());
}

void TestControls::checkBox_modifiedAndMuted()
{
    CheckBox box(QStringLiteral("Bold"));
    QSignalSpy modified(&box, &CheckBox::modified);
    QSignalSpy toggled(&box, &QCheckBox::toggled);

    box.setChecked(true);
    QCOMPARE(modified.count(), 1);
    // Setting the state the box already has is no change, so the count stays at 1.
    box.setChecked(true);
    QCOMPARE(modified.count(), 1);

    box.setCheckedMuted(false);
    QVERIFY(!box.isChecked());
    QCOMPARE(modified.count(), 1);
    // Muting silences Qt's own toggled signal too, not just modified; the single count comes from
    // the first setChecked.
    QCOMPARE(toggled.count(), 1);

    // Connecting again does not double the signal.
    box.initCheckbox();
    // The click goes from unchecked to checked. With modified connected twice, the count would go
    // from 1 to 3 instead of 2.
    box.click();
    QCOMPARE(modified.count(), 2);
}

void TestControls::groupBoxExpandable_foldsContent()
{
    GroupBoxExpandable group(QStringLiteral("Advanced"));
    auto *content = new QLabel(QStringLiteral("content"));
    group.setContent(content);
    // isVisible() is true only if all ancestors are shown as well, so the group must be on screen
    // before the content's visibility says anything about folding.
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    CheckBox *title = group.findChild<CheckBox *>();
    QVERIFY(title);
    QVERIFY(title->font().bold());
    // The section starts folded even though its content was set before the group was shown.
    QVERIFY(!content->isVisible());

    title->setChecked(true);
    QVERIFY(content->isVisible());
    title->setChecked(false);
    QVERIFY(!content->isVisible());
    // Unfolds by a direct call while the title box is still unchecked, so this path works without
    // the check box.
    group.startFondu(true);
    QVERIFY(content->isVisible());

    // The content may go away before the section.
    delete content;
    // Unfolding and folding must both cope with the deleted content. There is nothing left to
    // compare, so getting through these calls is the test.
    title->setChecked(true);
    group.startFondu(false);
}

void TestControls::drawCountIndicator_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<QRect>("expected");

    // Counts of 0 and 1 draw nothing, which the null expected rectangle stands for.
    QTest::newRow("count 1") << QRect(0, 0, 100, 100) << 1 << false << QRect();
    QTest::newRow("count 0") << QRect(0, 0, 100, 100) << 0 << false << QRect();
    // The bottom right pixel of the 100 x 100 rectangle is (99, 99). Moving 3 pixels in gives (96,
    // 96), and a 20-pixel square ending there starts at (77, 77).
    QTest::newRow("count 12") << QRect(0, 0, 100, 100) << 12 << false << QRect(77, 77, 20, 20);
    QTest::newRow("offset rectangle") << QRect(10, 20, 100, 100) << 12 << false
                                      << QRect(87, 97, 20, 20);
    // In the narrow rows the size depends on the font in use, so the expected rectangle is left
    // null here and worked out in the test itself.
    QTest::newRow("narrow rectangle") << QRect(0, 0, 60, 100) << 345 << true << QRect();
    QTest::newRow("low rectangle") << QRect(0, 0, 100, 40) << 7 << true << QRect();
}

void TestControls::drawCountIndicator()
{
    QFETCH(QRect, rect);
    QFETCH(int, count);
    QFETCH(bool, narrow);
    QFETCH(QRect, expected);

    // The image reaches beyond the offset rectangle, which ends at (109, 119), so paint that
    // spills past the corner widens the measured bounds instead of being cut off.
    QImage image = transparentImage(QSize(130, 130));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    if (narrow) {
        const QFontMetrics metrics(painter.font());
        // The indicator shrinks to its text plus 6 pixels in width and 4 in height. It keeps the
        // 3-pixel margin: for the 60 x 100 rectangle it ends at (56, 96).
        expected = QRect(0, 0, metrics.horizontalAdvance(QString::number(count)) + 6,
                         metrics.height() + 4);
        expected.moveBottomRight(rect.bottomRight() - QPoint(3, 3));
    }
    DrawGuiElement::drawCountIndicator(&painter, rect, count);
    // Ends painting on the image before its pixels are read.
    painter.end();

    QCOMPARE(paintedBounds(image), expected);
    // The corner pixel having the fill colour shows a plain, square-cornered box. For a null
    // rectangle there is no corner to look at.
    if (!expected.isNull())
        QCOMPARE(image.pixelColor(expected.topLeft()), QColor(Qt::lightGray));
}

void TestControls::putMultilangIcon()
{
    QLabel label(QStringLiteral("text"));
    label.show();
    // The custom tooltip is set through a static call and shared by all labels, so it is reset
    // before the default text is checked and again after the custom one.
    DrawGuiElement::setCustomTooltipMultilangElement(QString());
    DrawGuiElement::putMultilangIcon(&label, true);
    QCOMPARE(label.toolTip(), QStringLiteral("This element is localized"));
    // The label gets a fixed small size and scales its pixmap to fit, whatever the resolution of
    // the icon file.
    QCOMPARE(label.size(), QSize(20, 20));
    QVERIFY(!label.pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(label.hasScaledContents());
    QVERIFY(label.isVisible());

    DrawGuiElement::setCustomTooltipMultilangElement(QStringLiteral("Per language"));
    DrawGuiElement::putMultilangIcon(&label, true);
    QCOMPARE(label.toolTip(), QStringLiteral("Per language"));
    DrawGuiElement::setCustomTooltipMultilangElement(QString());

    // Switching the icon off hides the label rather than bringing back its earlier text.
    DrawGuiElement::putMultilangIcon(&label, false);
    QVERIFY(label.isHidden());
    QVERIFY(label.text().isEmpty());
}

void TestControls::tableWidgetCellPixmap()
{
    QTableWidget table(3, 3);
    // Row 1, column 2, both counted from zero. The widget is installed as the cell's widget, so
    // the table owns it and the test does not delete it.
    TableWidgetCellPixmap *cell = TableWidgetCellPixmap::addPixmapWidget(&table, 1, 2);
    QVERIFY(cell);
    QCOMPARE(table.cellWidget(1, 2), cell);

    cell->setPixmap(QPixmap(WidgetryFileResources::iconCheck(true)));
    QLabel *picture = cell->findChild<QLabel *>();
    QVERIFY(picture);
    // The picture label stays at 20 x 20 although the icon file is 128 x 128.
    QCOMPARE(picture->size(), QSize(20, 20));
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
}

void TestControls::fileResources_iconCheck_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString ok = QStringLiteral(":/widgetry/misc_icons/check_ok.png");
    const QString ko = QStringLiteral(":/widgetry/misc_icons/check_ko.png");
    const QString na = QStringLiteral(":/widgetry/misc_icons/check_na.png");
    // The calls are made here so that every row keeps its argument's own type, bool or int; one
    // fetched column would convert them all to a single type. Integers other than 0 and 1,
    // negative ones included, map to the third icon.
    QTest::newRow("true") << WidgetryFileResources::iconCheck(true) << ok;
    QTest::newRow("false") << WidgetryFileResources::iconCheck(false) << ko;
    QTest::newRow("1") << WidgetryFileResources::iconCheck(1) << ok;
    QTest::newRow("0") << WidgetryFileResources::iconCheck(0) << ko;
    QTest::newRow("2") << WidgetryFileResources::iconCheck(2) << na;
    QTest::newRow("-1") << WidgetryFileResources::iconCheck(-1) << na;
}

void TestControls::fileResources_iconCheck()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

void TestControls::fileResources_embeddedImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    const QString misc = WidgetryFileResources::iconMiscPath();
    const QString toolbar = WidgetryFileResources::iconToolbarPath();
    QTest::newRow("back") << toolbar + "back.png" << QSize(512, 512);
    QTest::newRow("list_icon") << toolbar + "list_icon.png" << QSize(64, 64);
    QTest::newRow("list_detail") << toolbar + "list_detail.png" << QSize(64, 64);
    QTest::newRow("check_ok") << misc + "check_ok.png" << QSize(128, 128);
    QTest::newRow("check_ko") << misc + "check_ko.png" << QSize(128, 128);
    QTest::newRow("check_na") << misc + "check_na.png" << QSize(190, 190);
    for (const char *name : {"add", "delete", "duplicate", "edit", "filter"})
        QTest::newRow(name) << misc + name + ".png" << QSize(56, 56);
    QTest::newRow("remove_icon") << ":/widgetry/item_view/remove_icon.png" << QSize(64, 64);
    QTest::newRow("rename_icon") << ":/widgetry/item_view/rename_icon.png" << QSize(64, 64);
    QTest::newRow("photo_camera") << ":/widgetry/image_picker/photo_camera.png"
                                  << QSize(200, 200);
    QTest::newRow("icon_localized") << WidgetryFileResources::iconMultilangElement()
                                    << QSize(60, 60);
}

void TestControls::fileResources_embeddedImages()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QPixmap pixmap(path);
    // Checking for null first puts the path into the failure message. A missing resource would
    // otherwise show up only as a 0 x 0 size.
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QCOMPARE(pixmap.size(), size);
}

void TestControls::loaderWidget_colour_data()
{
    QTest::addColumn<int>("type");
    // The enum travels as int, a type Qt's meta-type system already knows, and is cast back in the
    // test.
    QTest::newRow("chasing arrows") << int(LoaderWidget::TypeChasingArrows);
    QTest::newRow("spinning line") << int(LoaderWidget::TypeSpinningLine);
}

void TestControls::loaderWidget_colour()
{
    QFETCH(int, type);

    // Created before the loader, so it is already in place while the loader is constructed.
    LogCapture log;
    LoaderWidget loader(nullptr, LoaderWidget::Type(type), 40);
    QCOMPARE(loader.size(), QSize(40, 40));
    QCOMPARE(strongestPixel(paintedImage(&loader)), QColor(Qt::black));

    // Half-transparent red: opaque red fill with half opacity.
    loader.setColor(QColor(255, 0, 0, 128));
    // The image stores premultiplied colour, and pixelColor() divides the alpha out again: red 255
    // at alpha 128 is stored as about 128 and read back as 255. Opacity therefore shows up only in
    // alpha, where 2 steps are allowed for rounding.
    const QColor red = strongestPixel(paintedImage(&loader));
    QCOMPARE(red.red(), 255);
    QCOMPARE(red.green(), 0);
    QVERIFY2(qAbs(red.alpha() - 128) <= 2, qPrintable(QString::number(red.alpha())));

    // The placeholder survives a recolouring.
    loader.setColor(Qt::blue);
    // Full opacity must return too: the alpha of 128 from the previous colour may not linger.
    QCOMPARE(strongestPixel(paintedImage(&loader)), QColor(Qt::blue));
    QVERIFY(log.texts(4).isEmpty());
}

void TestControls::oldLoaderWidget_drawsFrames()
{
    OldLoaderWidget loader(nullptr, 24);
    QCOMPARE(loader.size(), QSize(24, 24));
    // Checks that something is drawn straight after construction, before any event loop has run to
    // advance an animation.
    QVERIFY(!paintedBounds(paintedImage(&loader)).isNull());
}

void TestControls::displayResult_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");

    const QColor warningBg(QStringLiteral("#FEEFB3"));
    const QColor warningText(QStringLiteral("#9F6000"));
    QTest::newRow("failure") << 0 << ":/widgetry/misc_icons/check_ko.png"
                             << QColor(QStringLiteral("#FFBABA"))
                             << QColor(QStringLiteral("#D8000C"));
    QTest::newRow("success") << 1 << ":/widgetry/misc_icons/check_ok.png"
                             << QColor(QStringLiteral("#DFF2BF"))
                             << QColor(QStringLiteral("#4F8A10"));
    QTest::newRow("neutral") << 2 << ":/widgetry/misc_icons/check_na.png" << warningBg
                             << warningText;
    // A value outside the first three takes the colours of the neutral row but the icon of the
    // success row.
    QTest::newRow("other value") << 7 << ":/widgetry/misc_icons/check_ok.png" << warningBg
                                 << warningText;
}

void TestControls::displayResult()
{
    QFETCH(int, result);
    QFETCH(QString, icon);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *display = new WidgetDisplayResult(&window);
    layout->addWidget(display);
    window.show();
    // Showing the window does not reveal the display: it stays hidden until there is a result.
    QVERIFY(!display->isVisible());

    display->displayResult(WidgetDisplayResult::Result(result), QStringLiteral("Saved"));
    QVERIFY(display->isVisible());
    QStackedWidget *stack = display->findChild<QStackedWidget *>();
    QVERIFY(stack);
    // The stack holds a page for the result and one for loading; a current page without a loader
    // must be the result page.
    QVERIFY(!stack->currentWidget()->findChild<LoaderWidget *>());

    Label *message = stack->currentWidget()->findChild<Label *>();
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("Saved"));
    QCOMPARE(message->palette().color(QPalette::Window), background);
    QCOMPARE(message->palette().color(QPalette::WindowText), text);

    // Label derives from QLabel, so the search returns the message as well. Skipping what casts to
    // Label leaves the icon.
    QLabel *iconLabel = nullptr;
    for (QLabel *label : stack->currentWidget()->findChildren<QLabel *>()) {
        if (!qobject_cast<Label *>(label))
            iconLabel = label;
    }
    QVERIFY(iconLabel);
    // QPixmap has no equality operator, so both sides are compared as images.
    QCOMPARE(iconLabel->pixmap(Qt::ReturnByValue).toImage(), QPixmap(icon).toImage());

    display->startLoading();
    QVERIFY(stack->currentWidget()->findChild<LoaderWidget *>());
    QVERIFY(stack->currentWidget()->findChild<LoaderWidget *>()->isVisible());
}

void TestControls::removeableLabel_removesOnce()
{
    // The label has no parent and is expected to delete itself; the QPointer turns null when that
    // happens.
    QPointer<RemoveableLabel> tag = new RemoveableLabel(QStringLiteral("holiday"));
    tag->setData(QStringLiteral("id-7"));
    QSignalSpy withData(tag.data(), QOverload<const QVariant &>::of(&RemoveableLabel::requestRemove));
    QSignalSpy withoutData(tag.data(), QOverload<>::of(&RemoveableLabel::requestRemove));
    tag->show();

    QAbstractButton *remove = tag->findChild<QAbstractButton *>();
    QVERIFY(remove);
    remove->click();
    // The label still exists at the second click, since its deletion is only queued. The click
    // must not send a second request.
    remove->click();

    QCOMPARE(withData.count(), 1);
    QCOMPARE(withData.first().first().toString(), QStringLiteral("id-7"));
    QCOMPARE(withoutData.count(), 1);

    // Deferred deletions normally wait for the event loop, which does not run in this slot.
    // Sending them by hand makes the deletion happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tag.isNull());
}

// Supplies a main() with a QApplication, which widgets need before they can be created. The moc
// file is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
