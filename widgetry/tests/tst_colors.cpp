/*
 * Tests the colour picker from its parts up to the whole: the file of custom colours, the palette
 * grid, the opacity control, the button that holds a colour and the frame it opens. The parts are
 * checked alone, by calls and by events sent to them directly. The frame tests then mostly open it
 * through ButtonWindow and follow a choice by palette, hex entry, opacity, colour dialog or
 * pipette back to the button. QColorDialog's custom colours are shared by the whole process and
 * their file by several tests, so a test that uses them sets up its own starting state.
 */
#include "testsupport/ModalAnswerer.h"
#include "testsupport/SmallDisk.h"
#include "widgetry/Widgets/ColorPicker/ColorCtrlFrame.h"
#include "widgetry/Widgets/ColorPicker/ColorCustomFile.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/ColorPicker/ColorPreviewWidget.h"
#include "widgetry/Widgets/ColorPicker/CustomSlider.h"
#include "widgetry/Widgets/ColorPicker/GrabMouseWidget.h"
#include "widgetry/Widgets/ColorPicker/PaletteColorWiget.h"
#include "widgetry/Widgets/ColorPicker/TransparencySlider.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The spies keep signal arguments as QVariant, and reading one back as Qt::MouseButton needs this
// declaration.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The layout is that of a QColor in a QDataStream: one byte for the colour model, then alpha, red,
// green, blue and padding with 16 bits each, so 1 + 5 * 2 = 11 bytes.
const int CUSTOM_RECORD_SIZE = 11;

// Hands the event straight to the widget, so it need not be shown and the real pointer stays where
// it is.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos)
{
    // In a Qt mouse event, button is the one that caused the event and buttons are those held
    // after it. A release therefore carries no held button, and a move is sent as plain hovering.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The custom colours are static data of QColorDialog and outlast a test. White is none of the
// slotColor() values, so a slot left untouched can be told from a restored one.
void resetCustomColors()
{
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, Qt::white);
}

// Gives each of the 16 slots its own colour: slot 0 has hue 0 and value 120, slot 15 hue 300 and
// value 195. Going through rgb() yields an RGB colour with 8 bits per channel; QColor's comparison
// also looks at the colour model, so an HSV colour would not equal the one read from the file.
QColor slotColor(int slot)
{
    return QColor(QColor::fromHsv(slot * 20, 200, 120 + slot * 5).rgb());
}

QColor withAlpha(const QColor &color, int alpha)
{
    QColor result = color;
    result.setAlpha(alpha);
    return result;
}

// A top-level window holding one colour button at its top-left corner.
struct ButtonWindow
{
    explicit ButtonWindow(bool hasTransparencyChoice, const QColor &color = Qt::red)
    {
        window.resize(120, 60);
        button = new ColorPickerButton(&window, hasTransparencyChoice, color, "colorButton");
        button->setGeometry(0, 0, 40, 24);
    }

    // Opens the frame as a user would. The last frame found is taken as the newest, in case an
    // earlier one still exists; null means that the click opened none.
    ColorCtrlFrame *openFrame()
    {
        button->click();
        QList<ColorCtrlFrame *> frames = window.findChildren<ColorCtrlFrame *>();
        return frames.isEmpty() ? nullptr : frames.last();
    }

    // Parent of the button, which is deleted with it and never by hand.
    QWidget window;
    ColorPickerButton *button = nullptr;
};

// Screen picking needs a real display server; the X11 run asks for it explicitly.
bool screenAvailable()
{
    // xcb is Qt's platform plugin for X11; under another one, such as offscreen, the answer is
    // false.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class TestColors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, which then run in the order of their declaration.
    void initTestCase();

    void embeddedImages_data();
    void embeddedImages();
    void customColorsFileHoldsOneRecordPerSlot();
    void customColorsAreRestoredFromFile();
    void customColorsFileCutInsideRecordKeepsCompleteRecords();
    void customColorsSaveFailureKeepsPreviousFile();

    void paletteMatchesColorTable_data();
    void paletteMatchesColorTable();
    void paletteColorIndex_data();
    void paletteColorIndex();
    void palettePointsOnCellBorders_data();
    void palettePointsOnCellBorders();
    void paletteMouseSignals();

    void opacityUndefinedValue();
    void opacityReportsEndOfEveryUserChange();
    void opacityLabelModes();

    void alphaScales_data();
    void alphaScales();
    void buttonNormalisesColor_data();
    void buttonNormalisesColor();
    void buttonBoundText_data();
    void buttonBoundText();
    void buttonBoundVariablesWithoutSignal();
    void buttonDropIsUserChoice();

    void hexEntryPreview_data();
    void hexEntryPreview();
    void hexEntryReturnSelectsAndCloses();
    void paletteClickSelectsOpaqueColor();
    void opacityRunEmitsOnceAfterDelay();
    void framePlacementNearScreenEdges_data();
    void framePlacementNearScreenEdges();
    void customColorDialogSavesCustomColors_data();
    void customColorDialogSavesCustomColors();
    void customColorsNotSavedAreSaid();

    void pipettePicksWindowColor();
    void escapeWhileGrabbingPicksNothing();

private:
    bool requireScreen();
};

void TestColors::initTestCase()
{
    // Has to come before filepath() is first asked for: the folder of that path is deleted below
    // and must not be a user's real settings folder.
    QStandardPaths::setTestModeEnabled(true);
    // QSignalSpy can record arguments of these types once they are registered.
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::MouseButtons>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
    QDir(QFileInfo(ColorCustomFile::filepath()).absolutePath()).removeRecursively();
}

void TestColors::embeddedImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The grid has 27 columns and 9 rows of 10 pixels, each side closed by one more line: 27 * 10
    // + 1 = 271 and 9 * 10 + 1 = 91.
    QTest::newRow("palette") << ":/color_picker/gradient.png" << QSize(271, 91);
    QTest::newRow("checkerboard") << ":/color_picker/img_transparent_motif.png" << QSize(96, 96);
    QTest::newRow("drop") << ":/color_picker/goutte_icon.png" << QSize(81, 80);
    QTest::newRow("pipette") << ":/color_picker/pipette.png" << QSize(64, 64);
    QTest::newRow("custom colours") << ":/color_picker/custom_color.png" << QSize(48, 48);
    QTest::newRow("apply") << ":/color_picker/apply_hexa_color.png" << QSize(24, 24);
    QTest::newRow("palette cursor") << ":/color_picker/cursor.png" << QSize(32, 32);
}

void TestColors::embeddedImages()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    // A null image means that the resource is not built in or cannot be decoded; the message names
    // its path.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestColors::customColorsFileHoldsOneRecordPerSlot()
{
    QFile::remove(ColorCustomFile::filepath());
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, slotColor(slot));
    // Slot 0 gets bytes that are easy to recognise. QColor widens an 8-bit channel to 16 bits by
    // repeating the byte, so 0x12 is stored as 0x1212 and appears as "12 12" in the file.
    QColorDialog::setCustomColor(0, QColor(0x12, 0x34, 0x56));

    ColorCustomFile file;
    QVERIFY(file.writeCustomColors());

    QFile saved(ColorCustomFile::filepath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(bytes.size(), QColorDialog::customCount() * CUSTOM_RECORD_SIZE);
    // The number is written out as well, 16 * 11, so that a change of the slot count or of the
    // record size cannot pass unnoticed.
    QCOMPARE(bytes.size(), 176);
    QCOMPARE(bytes.left(CUSTOM_RECORD_SIZE).toHex(' '),
             QByteArray("01 ff ff 12 12 34 34 56 56 00 00"));
    // Records follow each other without gap: slot 15 is the last 11 bytes.
    const QColor last = slotColor(15);
    // Each channel marker stands twice for the repeated byte. The closing 0000 is passed as an
    // argument, because digits written right after %3 would be read as part of the marker, as in
    // %30.
    const QByteArray lastRecord = QByteArray::fromHex(
        QStringLiteral("01ffff%1%1%2%2%3%3%4")
            .arg(last.red(), 2, 16, QLatin1Char('0'))
            .arg(last.green(), 2, 16, QLatin1Char('0'))
            .arg(last.blue(), 2, 16, QLatin1Char('0'))
            .arg(QStringLiteral("0000"))
            .toLatin1());
    QCOMPARE(bytes.right(CUSTOM_RECORD_SIZE).toHex(' '), lastRecord.toHex(' '));
}

void TestColors::customColorsAreRestoredFromFile()
{
    resetCustomColors();
    ColorCustomFile missing;
    QFile::remove(ColorCustomFile::filepath());
    // Without a file the reading fails and leaves the slots as they were.
    QVERIFY(!missing.readCustomColor());
    QCOMPARE(QColorDialog::customColor(0), QColor(Qt::white));

    // The first save of a run may find no settings folder yet.
    QDir(QFileInfo(ColorCustomFile::filepath()).absolutePath()).removeRecursively();
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, slotColor(slot));
    QVERIFY(ColorCustomFile().writeCustomColors());

    // Wipes the slots in memory, so that the colours compared below can come from the file alone.
    resetCustomColors();
    ColorCustomFile file;
    QVERIFY(file.readCustomColor());
    // The file is closed again when the reading returns, although the object still exists.
    QVERIFY(!file.isOpen());
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QCOMPARE(QColorDialog::customColor(slot), slotColor(slot));
}

void TestColors::customColorsFileCutInsideRecordKeepsCompleteRecords()
{
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, slotColor(slot));
    QVERIFY(ColorCustomFile().writeCustomColors());

    QFile saved(ColorCustomFile::filepath());
    QVERIFY(saved.open(QIODevice::ReadWrite));
    // 2 * 11 + 5 = 27 bytes: records 0 and 1 are whole, and 5 bytes of record 2 remain.
    QVERIFY(saved.resize(2 * CUSTOM_RECORD_SIZE + 5));
    saved.close();

    resetCustomColors();
    // A cut record ends the reading but does not make it fail. Slot 2 keeps the white of the reset
    // instead of a colour made up from part of its bytes.
    QVERIFY(ColorCustomFile().readCustomColor());
    QCOMPARE(QColorDialog::customColor(0), slotColor(0));
    QCOMPARE(QColorDialog::customColor(1), slotColor(1));
    QCOMPARE(QColorDialog::customColor(2), QColor(Qt::white));
}

void TestColors::customColorsSaveFailureKeepsPreviousFile()
{
    const QString path = ColorCustomFile::filepath();
    QFile::remove(path);
    // A folder in the place of the file makes the save fail for root too, which permission bits
    // would not do.
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!ColorCustomFile().writeCustomColors());
    QVERIFY(QFileInfo(path).isDir());
    // Still there and empty: the failed save neither replaced what stood at the path nor left
    // anything inside it.
    QVERIFY(QDir(path).isEmpty());
    // Frees the path again for the later tests that save to it.
    QVERIFY(QDir(path).removeRecursively());
}

// One string for each row of the grid, with its 27 colours from left to right. Column 0 runs from
// white down to black, and columns 22 to 24 hold the same colour in each row, which matters for
// looking up a cell by its colour.
void TestColors::paletteMatchesColorTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("colors");
    QTest::newRow("row 0") << 0 << "ffffff eeffff ebfaff e7f5ff e5f0ff e6eeff e6eeff f0eeff f5eeff fbefff fdefff fdeefa feecf4 feebef feeae9 feeae8 feefe8 fef4e8 fff9e9 fffeea f9feea f3fee9 f0fee9 f0fee9 f0fee9 f0fef0 effef5";
    QTest::newRow("row 1") << 1 << "e0e0e0 cdfeff c5f0ff b7e2fe b2d4fe b4ccfe b4ccfe d2cdfe e2cdfe f2cffe fad0fe facbef fbc7df fbc4cf fbc2be fcc1ba fcd0bb fddfbc feefbf fffcc1 eefbc0 ddfbbf d2fbbe d2fbbe d2fbbe d1fbd2 d0fce1";
    QTest::newRow("row 2") << 2 << "c7c7c7 a5fdfe 95e4fe 7ccafd 73b0fd 77a2fd 76a2fd ada3fd caa5fd e7a8fe f6a9fd f7a1e2 f799c5 f893a8 f89089 f98f81 faa983 fbc586 fee18b fef98e e1f88c c0f78a adf789 adf789 adf789 acf8ae aaf9c8";
    QTest::newRow("row 3") << 3 << "adadad 7cfcfe 65d8fe 40b1fd 338cfd 3978fc 3778fc 8879fc b17cfd dc80fd f181fd f376d5 f46aab f56181 f55d53 f65c47 f7814a f9aa4e fdd455 fef65a d3f557 a4f455 87f453 87f453 87f453 85f589 84f6af";
    QTest::newRow("row 4") << 4 << "999999 5bfbfe 3ecefe 109efc 006ffc 0856fb 0556fb 6a58fb 9e5bfc d360fd ee62fc f054ca f14596 f23a61 f33428 f43319 f5621d f89522 fdc92b fef431 c8f32d 8df12a 69f128 69f128 69f128 67f26b 65f49b";
    QTest::newRow("row 5") << 5 << "7a7a7a 49c9cb 32a5cb 0d7eca 0059ca 0645c9 0445c9 5546c9 7e49ca a94dca be4eca c043a2 c13778 c22e4e c22a20 c32914 c44e17 c6771b caa122 cbc327 a0c224 71c122 54c120 54c120 54c120 52c256 51c37c";
    QTest::newRow("row 6") << 6 << "5c5c5c 379798 257c98 0a5f97 004397 053497 033497 403597 5f3797 7f3a98 8f3b97 903279 91295a 91233a 921f18 921f0f 933b11 955914 98791a 98921d 78921b 559119 3f9118 3f9118 3f9118 3e9140 3d925d";
    QTest::newRow("row 7") << 7 << "3d3d3d 246466 195266 063f65 002c65 032264 022264 2a2364 3f2465 542665 5f2765 602251 601c3c 611727 611510 62140a 62270c 633c0e 655011 666214 506112 386011 2a6010 2a6010 2a6010 29612b 28623e";
    QTest::newRow("row 8") << 8 << "000000 173f40 103440 04283f 001c3f 02163f 01163f 1b163f 28173f 35183f 3c193f 3c1533 3c1126 3d0f18 3d0d0a 3d0d06 3d1907 3e2509 3f320b 403d0c 323d0b 233c0b 1a3c0a 1a3c0a 1a3c0a 1a3d1b 193d27";
}

void TestColors::paletteMatchesColorTable()
{
    QFETCH(int, row);
    QFETCH(QString, colors);
    const QStringList expected = colors.split(QLatin1Char(' '));
    QCOMPARE(expected.size(), 27);

    const QImage shipped(QStringLiteral(":/color_picker/gradient.png"));
    QCOMPARE(shipped.size(), QSize(271, 91));
    PaletteColorWiget palette;
    QCOMPARE(palette.sizeHint(), QSize(271, 91));
    for (int column = 0; column < expected.size(); ++column) {
        // A cell starts with its black line at 10 * column and 10 * row, so 5 pixels further lies
        // its middle: column 26 in row 8 gives (265, 85).
        const QPoint middle(10 * column + 5, 10 * row + 5);
        const QString want = QLatin1Char('#') + expected.at(column);
        // The shipped image and the palette drawn by the widget are both compared with the same
        // table, so neither can drift from the other. The leading ff also requires the shipped
        // pixel to be opaque.
        QCOMPARE(QColor::fromRgba(shipped.pixel(middle)).name(QColor::HexArgb),
                 QStringLiteral("#ff") + expected.at(column));
        QCOMPARE(palette.colorAt(middle).name(), want);
        // The whole inside of the drawn cell shows the colour, framed by black lines.
        QCOMPARE(QColor(palette.image().pixel(10 * column + 1, 10 * row + 9)).name(), want);
        QCOMPARE(QColor(palette.image().pixel(10 * column, 10 * row + 5)), QColor(Qt::black));
    }
}

void TestColors::paletteColorIndex_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QPoint>("index");
    QTest::addColumn<QRect>("rect");
    // The index is column and row, and the rectangle starts at ten times these: column 4 in row 4
    // gives (40, 40).
    QTest::newRow("opaque white") << QColor(Qt::white) << QPoint(0, 0) << QRect(0, 0, 10, 10);
    QTest::newRow("upper-case name, saturated blue")
        << QColor(QStringLiteral("#006FFC")) << QPoint(4, 4) << QRect(40, 40, 10, 10);
    // Columns 22 to 24 of row 4 share this colour; the first of them is given, so x is 220.
    QTest::newRow("first of equal cells") << QColor(QStringLiteral("#69f128")) << QPoint(22, 4)
                                          << QRect(220, 40, 10, 10);
    QTest::newRow("last cell") << QColor(QStringLiteral("#193d27")) << QPoint(26, 8)
                               << QRect(260, 80, 10, 10);
    // Without a matching cell the index is (-1, -1) and the rectangle null. Alpha takes part in
    // the comparison, so half transparent white is not the white cell.
    QTest::newRow("absent colour") << QColor(1, 2, 3) << QPoint(-1, -1) << QRect();
    QTest::newRow("translucent white") << withAlpha(Qt::white, 128) << QPoint(-1, -1) << QRect();
    QTest::newRow("invalid colour") << QColor() << QPoint(-1, -1) << QRect();
}

void TestColors::paletteColorIndex()
{
    QFETCH(QColor, color);
    QFETCH(QPoint, index);
    QFETCH(QRect, rect);
    PaletteColorWiget palette;
    // Starts as a real rectangle, to show that a lookup without a match resets it and does not
    // leave the caller's old value.
    QRect found(1, 1, 1, 1);
    QCOMPARE(palette.colorIndex(color, &found), index);
    QCOMPARE(found, rect);
    QCOMPARE(palette.colorIndex(color), index);
}

void TestColors::palettePointsOnCellBorders_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("color");
    // A line between two cells belongs to the cell on its left or above it: x = 10 still counts to
    // column 0, and (20, 20) to column 1 in row 1. At x = 0 there is no cell further left, so
    // column 0 takes it.
    QTest::newRow("vertical line goes left") << QPoint(10, 5) << "#ffffff";
    QTest::newRow("horizontal line goes up") << QPoint(15, 10) << "#eeffff";
    QTest::newRow("crossing goes up-left") << QPoint(20, 20) << "#cdfeff";
    QTest::newRow("left edge") << QPoint(0, 5) << "#ffffff";
    // Pixel 270 and pixel 90 are the closing lines and belong to column 26 and row 8; one pixel
    // further lies outside the grid.
    QTest::newRow("last lines") << QPoint(270, 90) << "#193d27";
    QTest::newRow("right of last column") << QPoint(271, 5) << "";
    QTest::newRow("below last row") << QPoint(5, 91) << "";
    QTest::newRow("negative") << QPoint(-1, 5) << "";
}

void TestColors::palettePointsOnCellBorders()
{
    QFETCH(QPoint, pos);
    QFETCH(QString, color);
    PaletteColorWiget palette;
    const QColor found = palette.colorAt(pos);
    // name() of an invalid colour is #000000, the same as that of the black cell, so an invalid
    // colour is turned into an empty text before the comparison.
    QCOMPARE(found.isValid() ? found.name() : QString(), color);
}

void TestColors::paletteMouseSignals()
{
    PaletteColorWiget palette;
    palette.resize(palette.sizeHint());
    QSignalSpy highlighted(&palette, &PaletteColorWiget::colorHighlighted);
    // Pressing and clicking are each reported by two overloads, one with the colour alone and one
    // with the mouse details as well, so QOverload has to choose which one a spy follows.
    QSignalSpy pressed(&palette, QOverload<const QColor &>::of(&PaletteColorWiget::colorPressed));
    QSignalSpy pressedFull(&palette, QOverload<const QColor &, Qt::MouseButton, Qt::MouseButtons,
                                                Qt::KeyboardModifiers>::of(&PaletteColorWiget::colorPressed));
    QSignalSpy clicked(&palette, QOverload<const QColor &>::of(&PaletteColorWiget::colorClicked));
    QSignalSpy clickedFull(&palette, QOverload<const QColor &, Qt::MouseButton, Qt::MouseButtons,
                                                Qt::KeyboardModifiers>::of(&PaletteColorWiget::colorClicked));

    // (45, 45) lies in column 4 of row 4, which is #006ffc in the table.
    sendMouse(&palette, QEvent::MouseMove, QPoint(45, 45));
    QCOMPARE(highlighted.size(), 1);
    QCOMPARE(highlighted.last().at(0).value<QColor>().name(), QStringLiteral("#006ffc"));

    sendMouse(&palette, QEvent::MouseButtonPress, QPoint(45, 45));
    sendMouse(&palette, QEvent::MouseButtonRelease, QPoint(45, 45));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressedFull.size(), 1);
    QCOMPARE(pressedFull.first().at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(0).value<QColor>().name(), QStringLiteral("#006ffc"));
    QCOMPARE(clickedFull.size(), 1);

    // Outside the cells: a move reports an invalid colour, a click nothing.
    palette.resize(300, 100);
    // The widget is now larger than its 271 by 91 pixel grid, so x = 290 is inside the widget but
    // beside the last column.
    sendMouse(&palette, QEvent::MouseMove, QPoint(290, 50));
    QCOMPARE(highlighted.size(), 2);
    QVERIFY(!highlighted.last().at(0).value<QColor>().isValid());
    sendMouse(&palette, QEvent::MouseButtonPress, QPoint(290, 50));
    sendMouse(&palette, QEvent::MouseButtonRelease, QPoint(290, 50));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(clicked.size(), 1);

    // Third report, with a valid colour. Leaving gives the fourth, an invalid one, by which a
    // listener can tell that no cell is highlighted any more.
    sendMouse(&palette, QEvent::MouseMove, QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&palette, &leave);
    QCOMPARE(highlighted.size(), 4);
    QVERIFY(!highlighted.last().at(0).value<QColor>().isValid());
}

void TestColors::opacityUndefinedValue()
{
    TransparencySlider control(nullptr, Qt::Horizontal);
    auto *spinBox = control.findChild<QSpinBox *>();
    QVERIFY(spinBox);
    control.setValue(30);
    QSignalSpy changed(&control, &TransparencySlider::valueChanged);
    QSignalSpy released(&control, &TransparencySlider::sliderReleased);

    // A value of -1 means undefined: value() then gives 100, the field shows #100 instead of a
    // percentage, and neither signal is sent.
    control.setValue(-1);
    QCOMPARE(control.value(), 100);
    QCOMPARE(spinBox->text(), QStringLiteral("#100"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(released.size(), 0);

    // A real value ends the undefined state, and the field shows a percentage again.
    control.setValue(40);
    QCOMPARE(control.value(), 40);
    QCOMPARE(spinBox->text(), QStringLiteral("40%"));
    // How many reports one change gives is left open; the last one has to carry the new value.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toInt(), 40);
}

void TestColors::opacityReportsEndOfEveryUserChange()
{
    TransparencySlider control(nullptr, Qt::Horizontal);
    auto *spinBox = control.findChild<QSpinBox *>();
    auto *slider = control.findChild<CustomSlider *>();
    QVERIFY(spinBox);
    QVERIFY(slider);
    QSignalSpy released(&control, &TransparencySlider::sliderReleased);

    // Each of the two inner controls has to take the other along. The count grows by one per
    // change, so the control that follows does not report a second end.
    spinBox->setValue(25);
    QCOMPARE(released.size(), 1);
    QCOMPARE(slider->value(), 25);
    slider->setValue(60);
    QCOMPARE(released.size(), 2);
    QCOMPARE(spinBox->value(), 60);

    // Releasing the handle reports the end of a change even when nothing moved.
    control.resize(200, 30);
    sendMouse(slider, QEvent::MouseButtonRelease, QPoint(5, 5));
    QCOMPARE(released.size(), 3);
    // The release near the left end of the slider does not move the handle, so the value stays.
    QCOMPARE(control.value(), 60);
}

void TestColors::opacityLabelModes()
{
    TransparencySlider control(nullptr, Qt::Horizontal);
    auto *label = control.findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Opacity"));
    // The control is never shown here, so isVisible() would be false in each mode. isVisibleTo()
    // asks whether the label would appear together with the control.
    QVERIFY(label->isVisibleTo(&control));

    control.setLabelMode(TransparencySlider::LabelNone);
    QVERIFY(!label->isVisibleTo(&control));
    control.setLabelMode(TransparencySlider::LabelIcon);
    QVERIFY(label->isVisibleTo(&control));
    // Next to an icon the name goes into the tool tip, and the return to text mode has to clear it
    // again.
    QCOMPARE(label->toolTip(), QStringLiteral("Opacity"));
    control.setLabelMode(TransparencySlider::LabelText);
    QVERIFY(label->isVisibleTo(&control));
    QCOMPARE(label->text(), QStringLiteral("Opacity"));
    QVERIFY(label->toolTip().isEmpty());
}

void TestColors::alphaScales_data()
{
    QTest::addColumn<bool>("toAlpha255");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    // 50 percent of 255 is 127.5 and becomes 128. For -50 the exact value is -127.5, which becomes
    // -127: a half goes up, not away from zero.
    QTest::newRow("50 percent") << true << 50 << 128;
    QTest::newRow("100 percent") << true << 100 << 255;
    QTest::newRow("0 percent") << true << 0 << 0;
    QTest::newRow("negative half rounds up") << true << -50 << -127;
    // The way back: 128 is 50.2 percent and gives 50, 102 is exactly 40, and 1 is 0.39 percent and
    // gives 0.
    QTest::newRow("alpha 128") << false << 128 << 50;
    QTest::newRow("alpha 255") << false << 255 << 100;
    QTest::newRow("alpha 102") << false << 102 << 40;
    QTest::newRow("alpha 1") << false << 1 << 0;
}

void TestColors::alphaScales()
{
    QFETCH(bool, toAlpha255);
    QFETCH(int, input);
    QFETCH(int, output);
    QCOMPARE(toAlpha255 ? ColorPickerButton::alpha100ToAlpha255(input)
                        : ColorPickerButton::alpha255ToAlpha100(input),
             output);
}

void TestColors::buttonNormalisesColor_data()
{
    QTest::addColumn<bool>("transparencyChoice");
    QTest::addColumn<QColor>("given");
    QTest::addColumn<QColor>("held");
    const QColor halfRed = withAlpha(Qt::red, 128);
    // A button without transparency choice drops the alpha, so half transparent red is held as
    // plain red. An invalid colour becomes black there, and transparent where transparency can be
    // chosen.
    QTest::newRow("opaque without choice") << false << halfRed << QColor(Qt::red);
    QTest::newRow("translucent with choice") << true << halfRed << halfRed;
    QTest::newRow("invalid without choice") << false << QColor() << QColor(Qt::black);
    QTest::newRow("invalid with choice") << true << QColor() << QColor(Qt::transparent);
}

void TestColors::buttonNormalisesColor()
{
    QFETCH(bool, transparencyChoice);
    QFETCH(QColor, given);
    QFETCH(QColor, held);

    // Starts with blue, which no row expects, so a setColor() without effect would fail.
    ColorPickerButton button(nullptr, transparencyChoice, QColor(Qt::blue), "button");
    QCOMPARE(button.objectName(), QStringLiteral("button"));
    QColor bound;
    // From here on the variable follows the colour the button holds.
    button.synchronizeProperty(bound);
    QSignalSpy selected(&button, &ColorPickerButton::colorSelected);
    QSignalSpy modified(&button, &ColorPickerButton::modified);

    // Undefined at first, so that the check below shows that setting a colour ends this state.
    button.setUndefined(true);
    button.setColor(given);
    QCOMPARE(button.currentColor(), held);
    QCOMPARE(bound, held);
    QVERIFY(!button.isUndefined());
    // A colour set by code is not reported; buttonDropIsUserChoice() shows the contrast.
    QCOMPARE(selected.size(), 0);
    QCOMPARE(modified.size(), 0);

    // Unparsable text gives the same default as an invalid colour.
    button.setColorFromString(QStringLiteral("no colour"));
    QCOMPARE(button.currentColor(),
             transparencyChoice ? QColor(Qt::transparent) : QColor(Qt::black));
}

void TestColors::buttonBoundText_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    // The numbers are cast to FormatStringColor in the test. Format 0 writes alpha first, as
    // #aarrggbb; format 1 writes #rrggbb for an opaque colour and rgba() for a translucent one.
    QTest::newRow("hex argb, opaque red") << 0 << QColor(Qt::red) << "#ffff0000";
    QTest::newRow("hex argb, half red") << 0 << withAlpha(Qt::red, 128) << "#80ff0000";
    QTest::newRow("css, opaque red") << 1 << QColor(Qt::red) << "#ff0000";
    // The alpha is written as a fraction: 128 / 255 = 0.501961.
    QTest::newRow("css, half red") << 1 << withAlpha(Qt::red, 128) << "rgba(255,0,0,0.501961)";
}

void TestColors::buttonBoundText()
{
    QFETCH(int, format);
    QFETCH(QColor, color);
    QFETCH(QString, text);

    ColorPickerButton button(nullptr, true);
    button.setFormatString(static_cast<ColorPickerButton::FormatStringColor>(format));
    QString bound;
    button.synchronizeProperty(bound);
    button.setColor(color);
    QCOMPARE(bound, text);

    // The text reads back in the same format.
    ColorPickerButton reader(nullptr, true);
    reader.setFormatString(static_cast<ColorPickerButton::FormatStringColor>(format));
    // This variable already holds a colour when it is bound. The button takes that colour over,
    // and writing it back in the same format leaves the text unchanged.
    QString boundText = text;
    reader.synchronizeProperty(boundText);
    // Compared with 8 bits per channel, because an alpha read from the rounded fraction need not
    // agree with the original in the 16 bits that QColor keeps.
    QCOMPARE(reader.currentColor().rgba(), color.rgba());
    QCOMPARE(boundText, text);
}

void TestColors::buttonBoundVariablesWithoutSignal()
{
    ColorPickerButton button(nullptr, false, QColor(Qt::green));
    QSignalSpy selected(&button, &ColorPickerButton::colorSelected);
    QSignalSpy modified(&button, &ColorPickerButton::modified);

    // The variable is the source when it is bound: the button's green gives way to the black that
    // stands for an invalid colour, and the variable is corrected too.
    QColor invalid;
    button.synchronizeProperty(invalid);
    QCOMPARE(invalid, QColor(Qt::black));

    // The alpha of 10 is removed in the variable as well, since this button offers no
    // transparency.
    QColor translucent = withAlpha(Qt::blue, 10);
    button.synchronizeProperty(translucent);
    QCOMPARE(translucent, QColor(Qt::blue));
    QVERIFY(!invalid.isValid() || invalid == QColor(Qt::black));

    // A text and a colour variable can be bound at the same time. The text's alpha 80 is replaced
    // by ff, and the colour variable bound before follows to #336699.
    QString text = QStringLiteral("#80336699");
    button.synchronizeProperty(text);
    QCOMPARE(text, QStringLiteral("#ff336699"));
    QCOMPARE(translucent, QColor(QStringLiteral("#336699")));
    QCOMPARE(selected.size(), 0);
    QCOMPARE(modified.size(), 0);
}

void TestColors::buttonDropIsUserChoice()
{
    ColorPickerButton button(nullptr, false, QColor(Qt::green));
    QColor bound;
    button.synchronizeProperty(bound);
    QSignalSpy selected(&button, &ColorPickerButton::colorSelected);
    QSignalSpy modified(&button, &ColorPickerButton::modified);

    // Text that names a colour is not colour data, so the drag is refused.
    QMimeData text;
    text.setText(QStringLiteral("red"));
    QDragEnterEvent refused(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData mime;
    mime.setColorData(withAlpha(QColor(0x20, 0x40, 0x60), 90));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &drop);

    // Unlike setColor(), a drop gives one signal of each kind. The alpha of 90 is gone from the
    // reported and the bound colour, as the button has no transparency choice.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().at(0).value<QColor>(), QColor(0x20, 0x40, 0x60));
    QCOMPARE(modified.size(), 1);
    QCOMPARE(bound, QColor(0x20, 0x40, 0x60));
}

void TestColors::hexEntryPreview_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entryText");
    QTest::addColumn<QString>("preview");
    // Missing digits count as zeros at the end: 1 is shown as #100000 and abc as #abc000. This is
    // not the short form of style sheets, in which abc would mean #aabbcc.
    QTest::newRow("one digit") << "1" << "1" << "#100000";
    QTest::newRow("hash and two digits") << "#3c" << "#3c" << "#3c0000";
    QTest::newRow("three digits") << "abc" << "abc" << "#abc000";
    // Without a digit there is nothing to complete, so the preview shows the button's colour
    // again.
    QTest::newRow("hash alone") << "#" << "#" << "#224466";
    // The entry holds six digits after the hash, so the key for the seventh changes neither text
    // nor preview.
    QTest::newRow("seventh digit refused") << "#1234567" << "#123456" << "#123456";
    QTest::newRow("letters beyond f refused") << "zz" << "" << "#224466";
}

void TestColors::hexEntryPreview()
{
    QFETCH(QString, typed);
    QFETCH(QString, entryText);
    QFETCH(QString, preview);

    ButtonWindow window(false, QColor(QStringLiteral("#224466")));
    // This frame is never shown, so visibility is asked relative to it further down.
    ColorCtrlFrame frame(window.button, window.button->currentColor(), false);
    auto *entry = frame.findChild<QLineEdit *>();
    auto *previewWidget = frame.findChild<ColorPreviewWidget *>();
    QVERIFY(entry);
    QVERIFY(previewWidget);
    QCOMPARE(entry->text(), QStringLiteral("#224466"));
    QSignalSpy selected(&frame, &ColorCtrlFrame::colorSelected);

    entry->selectAll();
    // The old text is deleted by a key of its own: for refused input such as zz the selection
    // would never be replaced, and #224466 would stay in the entry.
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, typed);
    QCOMPARE(entry->text(), entryText);
    QCOMPARE(previewWidget->color().name(), preview);
    // Typing changes the preview but chooses nothing yet.
    QCOMPARE(selected.size(), 0);
    auto *apply = frame.findChild<QToolButton *>(QStringLiteral("applyButton"));
    QVERIFY(apply);
    // Clearing the entry was an edit already.
    QVERIFY(apply->isVisibleTo(&frame));
}

void TestColors::hexEntryReturnSelectsAndCloses()
{
    ButtonWindow window(true, withAlpha(QColor(QStringLiteral("#224466")), 102));
    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QSignalSpy buttonSelected(window.button, &ColorPickerButton::colorSelected);

    auto *entry = frame->findChild<QLineEdit *>();
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("abc"));
    // Return completes the digits as the preview does, abc to #abc000, passes the colour on and
    // closes the frame.
    QTest::keyClick(entry, Qt::Key_Return);

    QVERIFY(!frame->isVisible());
    QVERIFY(!buttonSelected.isEmpty());
    // The opacity shown (40 %) is kept with a transparency choice.
    QCOMPARE(buttonSelected.first().at(0).value<QColor>(), withAlpha(QColor(0xab, 0xc0, 0x00), 102));
    QCOMPARE(window.button->currentColor(), withAlpha(QColor(0xab, 0xc0, 0x00), 102));
}

void TestColors::paletteClickSelectsOpaqueColor()
{
    // 40 percent corresponds to alpha 40 * 255 / 100 = 102.
    ButtonWindow window(true, withAlpha(Qt::red, ColorPickerButton::alpha100ToAlpha255(40)));
    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    auto *opacity = frame->findChild<TransparencySlider *>();
    auto *palette = frame->findChild<PaletteColorWiget *>();
    QVERIFY(opacity);
    QVERIFY(palette);
    QVERIFY(opacity->isVisibleTo(frame));
    QCOMPARE(opacity->value(), 40);
    QCOMPARE(palette->initialColor(), withAlpha(Qt::red, 102));
    QSignalSpy selected(frame, &ColorCtrlFrame::colorSelected);

    // Column 4 of row 4 again, #006ffc.
    sendMouse(palette, QEvent::MouseButtonPress, QPoint(45, 45));
    sendMouse(palette, QEvent::MouseButtonRelease, QPoint(45, 45));

    QCOMPARE(selected.size(), 1);
    // A colour from the palette is opaque: the 40 percent set before are not applied to it, and
    // the control moves to 100.
    QCOMPARE(selected.first().at(0).value<QColor>(), QColor(QStringLiteral("#006ffc")));
    QCOMPARE(opacity->value(), 100);
    QVERIFY(!frame->isVisible());
    QCOMPARE(window.button->currentColor(), QColor(QStringLiteral("#006ffc")));
    // The control moved with its signals blocked: no delayed opacity choice follows.
    auto *alphaTimer = frame->findChild<QTimer *>(QStringLiteral("alphaTimer"));
    QVERIFY(alphaTimer);
    QVERIFY(!alphaTimer->isActive());
}

void TestColors::opacityRunEmitsOnceAfterDelay()
{
    ButtonWindow window(true, QColor(QStringLiteral("#336699")));
    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    auto *spinBox = frame->findChild<TransparencySlider *>()->findChild<QSpinBox *>();
    auto *alphaTimer = frame->findChild<QTimer *>(QStringLiteral("alphaTimer"));
    QVERIFY(spinBox);
    QVERIFY(alphaTimer);
    QCOMPARE(alphaTimer->interval(), 20);
    QVERIFY(alphaTimer->isSingleShot());
    QSignalSpy selected(frame, &ColorCtrlFrame::colorSelected);

    // The three changes come without a return to the event loop, so the 20 ms timer cannot run out
    // between them.
    spinBox->setValue(80);
    spinBox->setValue(60);
    spinBox->setValue(40);
    QCOMPARE(selected.size(), 0);
    QVERIFY(alphaTimer->isActive());
    // The frame's own colour has the alpha of the last change, 102 for 40 percent, before anything
    // is emitted.
    QCOMPARE(frame->initialColor(), withAlpha(QColor(QStringLiteral("#336699")), 102));

    QVERIFY(selected.wait(5000));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().at(0).value<QColor>(), withAlpha(QColor(QStringLiteral("#336699")), 102));
    QVERIFY(!alphaTimer->isActive());
    // Unlike a click in the palette, a change of opacity leaves the frame open, so the user can go
    // on adjusting.
    QVERIFY(frame->isVisible());
    QCOMPARE(window.button->currentColor(), withAlpha(QColor(QStringLiteral("#336699")), 102));
}

void TestColors::framePlacementNearScreenEdges_data()
{
    QTest::addColumn<bool>("nearRight");
    QTest::newRow("near the right edge") << true;
    QTest::newRow("near the bottom edge") << false;
}

void TestColors::framePlacementNearScreenEdges()
{
    QFETCH(bool, nearRight);
    ButtonWindow window(true);
    window.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.window));
    const QRect screen = window.window.screen()->geometry();
    // Leaves 60 pixels to the right edge of the screen or 40 to the bottom edge, so a frame placed
    // below the button at its left side would not fit.
    const QPoint windowPos = nearRight ? QPoint(screen.right() - 60, screen.top() + 40)
                                       : QPoint(screen.left() + 40, screen.bottom() - 40);
    window.window.move(windowPos);
    // A window system may carry out the move later, so the position is polled. The button sits at
    // the window's top-left corner, so both positions have to agree.
    QTRY_COMPARE(window.button->mapToGlobal(QPoint(0, 0)), window.window.geometry().topLeft());

    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    const QRect buttonRect(window.button->mapToGlobal(QPoint(0, 0)), window.button->size());
    const QRect frameRect = frame->geometry();
    if (nearRight) {
        // Moved left until 5 pixels stay free. The edge is computed from x and width because
        // QRect::right() is one less than their sum.
        QCOMPARE(screen.x() + screen.width() - (frameRect.x() + frameRect.width()), 5);
        // bottom() is the last pixel row of the button, so the frame starts on that row: a 24
        // pixel high button at y = 40 gives 63.
        QCOMPARE(frameRect.top(), buttonRect.bottom());
    } else {
        // Too little room below, so the frame stands above the button, with the left sides aligned
        // and its lower edge meeting the button's top.
        QCOMPARE(frameRect.x(), buttonRect.x());
        QCOMPARE(frameRect.y() + frameRect.height(), buttonRect.top());
    }

    // The frame stands for the button: its choice reaches the button.
    QSignalSpy modified(window.button, &ColorPickerButton::modified);
    frame->colorClicked(QColor(Qt::darkCyan));
    QCOMPARE(window.button->currentColor(), QColor(Qt::darkCyan));
    QCOMPARE(modified.size(), 1);
}

void TestColors::customColorDialogSavesCustomColors_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestColors::customColorDialogSavesCustomColors()
{
    QFETCH(bool, accept);

    resetCustomColors();
    // Slot 3 is saved and then wiped from memory, so finding it while the dialog is open shows
    // that the file was read by then.
    QColorDialog::setCustomColor(3, QColor(0xab, 0xcd, 0xef));
    QVERIFY(ColorCustomFile().writeCustomColors());
    resetCustomColors();

    ButtonWindow window(false, QColor(QStringLiteral("#224466")));
    // For an undefined button the dialog has to start with white and not with the #224466 held
    // here.
    window.button->setUndefined(true);
    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    QSignalSpy selected(frame, &ColorCtrlFrame::colorSelected);

    ModalAnswerer answerer;
    QColor startColor;
    QColor loadedSlot3;
    // The click further down does not return before the modal dialog is closed, so the answer is
    // queued beforehand. It runs while the dialog is open and stores what it sees in the locals
    // captured by reference.
    answerer.enqueue([&](QDialog *dialog) {
        auto *colorDialog = qobject_cast<QColorDialog *>(dialog);
        QVERIFY(colorDialog);
        startColor = colorDialog->currentColor();
        loadedSlot3 = QColorDialog::customColor(3);
        QColorDialog::setCustomColor(5, QColor(0x11, 0x22, 0x33));
        colorDialog->setCurrentColor(QColor(0x20, 0x40, 0x60));
        if (accept)
            colorDialog->accept();
        else
            colorDialog->reject();
    });
    auto *customButton = frame->findChild<QToolButton *>(QStringLiteral("customColorButton"));
    QVERIFY(customButton);
    QCOMPARE(customButton->toolTip(), QStringLiteral("Custom colors"));
    customButton->click();

    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(startColor, QColor(Qt::white));
    QCOMPARE(loadedSlot3, QColor(0xab, 0xcd, 0xef));
    // The frame closes after a cancelled dialog too.
    QVERIFY(!frame->isVisible());
    if (accept) {
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().at(0).value<QColor>(), QColor(0x20, 0x40, 0x60));
        QCOMPARE(window.button->currentColor(), QColor(0x20, 0x40, 0x60));
    } else {
        QCOMPARE(selected.size(), 0);
        // A cancelled dialog leaves the button undefined, as it was.
        QVERIFY(window.button->isUndefined());
    }

    // Edited custom colours are saved either way.
    QFile saved(ColorCustomFile::filepath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Record 5 starts at byte 5 * 11 = 55. It holds the colour set inside the dialog, each channel
    // byte twice.
    QCOMPARE(saved.readAll().mid(5 * CUSTOM_RECORD_SIZE, CUSTOM_RECORD_SIZE).toHex(' '),
             QByteArray("01 ff ff 11 11 22 22 33 33 00 00"));
}

// The colour is still taken; the custom colours that a read-only disk refused are said once,
// with the file and the system's reason.
void TestColors::customColorsNotSavedAreSaid()
{
    const QString folder = QFileInfo(ColorCustomFile::filepath()).absolutePath();
    // A file system of its own at this folder can be made read-only as a whole, which stops root
    // as well, and nothing outside the folder is touched.
    SmallDisk disk(folder, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(disk.setReadOnly(true));

    ButtonWindow window(false, QColor(QStringLiteral("#224466")));
    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    // Two dialogs appear one after the other: the colour dialog, then the message about the file.
    // Their answers are queued in this order before the click.
    ModalAnswerer answerer;
    answerer.enqueue([](QDialog *dialog) {
        auto *colorDialog = qobject_cast<QColorDialog *>(dialog);
        QVERIFY(colorDialog);
        colorDialog->setCurrentColor(QColor(0x20, 0x40, 0x60));
        colorDialog->accept();
    });
    answerer.enqueue([](QDialog *dialog) {
        // When the variable names a folder, a picture of the message is kept there; the test's
        // result does not depend on it.
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!shots.isEmpty())
            dialog->grab().save(shots + QStringLiteral("/custom_colors_not_saved.png"));
        dialog->reject();
    });
    frame->findChild<QToolButton *>(QStringLiteral("customColorButton"))->click();

    QCOMPARE(answerer.answered(), 2);
    const QString said = answerer.seen().join(QLatin1Char('\n'));
    // Counted over the texts of both dialogs, so a second message about the same failure would be
    // noticed.
    QCOMPARE(said.count(QStringLiteral("could not be written")), 1);
    QVERIFY2(said.contains(QStringLiteral("The file %1 could not be written: ").arg(ColorCustomFile::filepath())),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Read-only file system")), qPrintable(said));
    QCOMPARE(window.button->currentColor(), QColor(0x20, 0x40, 0x60));
    QVERIFY(disk.setReadOnly(false));
}

// Tells whether screen picking can run, and warns if SL_X11_RUN is set but the platform is not
// X11. The callers then fail in such a run and skip in others. QFAIL and QSKIP return from the
// function they stand in, so they have to be in the test itself and not here.
bool TestColors::requireScreen()
{
    if (screenAvailable())
        return true;
    if (!qEnvironmentVariableIsEmpty("SL_X11_RUN"))
        qWarning("Screen picking needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    return false;
}

void TestColors::pipettePicksWindowColor()
{
    if (!requireScreen()) {
        if (!qEnvironmentVariableIsEmpty("SL_X11_RUN"))
            QFAIL("no X server for screen picking");
        QSKIP("screen picking runs in the X11 test");
    }

    const QColor painted(0x33, 0x66, 0xcc);
    QWidget target;
    // Without a frame the painted area starts at the screen's corner, and (150, 150) lies in its
    // middle.
    target.setWindowFlags(Qt::FramelessWindowHint);
    target.setAutoFillBackground(true);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, painted);
    target.setPalette(palette);
    target.setGeometry(0, 0, 300, 300);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    ButtonWindow window(false, QColor(Qt::yellow));
    // Clear of the target, which covers pixels 0 to 299 both ways, so the button's window cannot
    // hide the point to be picked.
    window.window.setGeometry(400, 400, 120, 60);
    window.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.window));

    QScreen *screen = target.screen();
    QCursor::setPos(screen, QPoint(150, 150));
    // The pointer and the painting reach the screen with some delay, so both are polled. The pixel
    // must show the target's colour before the pipette starts, or an older picture could be read.
    QTRY_COMPARE(QCursor::pos(), QPoint(150, 150));
    QTRY_COMPARE(screen->grabWindow(0, 150, 150, 1, 1).toImage().pixelColor(0, 0), painted);

    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    QSignalSpy buttonSelected(window.button, &ColorPickerButton::colorSelected);
    frame->findChild<QToolButton *>(QStringLiteral("pipetteButton"))->click();
    QVERIFY(frame->isGrabbing());
    auto *grab = frame->findChild<GrabMouseWidget *>();
    QVERIFY(grab);
    // Preview and entry show the colour under the pointer before any click.
    QCOMPARE(frame->findChild<ColorPreviewWidget *>()->color(), painted);
    QCOMPARE(frame->findChild<QLineEdit *>()->text(), QStringLiteral("#3366cc"));

    // The click goes to the widget that holds the grab, so the screen point is converted to that
    // widget's coordinates.
    QTest::mouseClick(grab, Qt::LeftButton, Qt::NoModifier, grab->mapFromGlobal(QPoint(150, 150)));
    QTRY_VERIFY(!frame->isVisible());
    QVERIFY(!frame->isGrabbing());
    QCOMPARE(buttonSelected.size(), 1);
    QCOMPARE(buttonSelected.first().at(0).value<QColor>(), painted);
    QCOMPARE(window.button->currentColor(), painted);
    // The grabbing widget may be deleted after control returns to the event loop, so its absence
    // is polled.
    QTRY_VERIFY(!frame->findChild<GrabMouseWidget *>());
}

void TestColors::escapeWhileGrabbingPicksNothing()
{
    if (!requireScreen()) {
        if (!qEnvironmentVariableIsEmpty("SL_X11_RUN"))
            QFAIL("no X server for screen picking");
        QSKIP("screen picking runs in the X11 test");
    }

    ButtonWindow window(false, QColor(Qt::yellow));
    window.window.setGeometry(400, 400, 120, 60);
    window.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.window));
    // Moves the pointer away from the button's window before the grab starts.
    QCursor::setPos(window.window.screen(), QPoint(10, 10));

    ColorCtrlFrame *frame = window.openFrame();
    QVERIFY(frame);
    QSignalSpy selected(frame, &ColorCtrlFrame::colorSelected);
    // Calls the slot directly; the way through the pipette button is covered by the test above.
    frame->onGrabColor();
    QVERIFY(frame->isGrabbing());
    auto *grabTimer = frame->findChild<QTimer *>(QStringLiteral("grabTimer"));
    QVERIFY(grabTimer);
    // Active for the length of the grab, so leaving with Escape has to stop it, as checked below.
    QVERIFY(grabTimer->isActive());

    // Escape ends the grab and closes the frame without a choice, so the button keeps its yellow.
    QTest::keyClick(frame, Qt::Key_Escape);
    QTRY_VERIFY(!frame->isVisible());
    QVERIFY(!frame->isGrabbing());
    QVERIFY(!grabTimer->isActive());
    QCOMPARE(selected.size(), 0);
    QCOMPARE(window.button->currentColor(), QColor(Qt::yellow));
    QTRY_VERIFY(!frame->findChild<GrabMouseWidget *>());
}

QTEST_MAIN(TestColors)
#include "tst_colors.moc"
