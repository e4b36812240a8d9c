/*
 * Tests button styles, a flat toolbar and a flat slider by what can be observed from outside: the
 * generated style sheet, the pixels of icons and of a rendered toolbar, and the signals sent. The
 * style tests fill a ButtonStyle, apply it to a Button and compare the sheet or the icon; their
 * icons start as one solid colour, so a single pixel tells which tint was used. The slider tests
 * look up the inner QSlider, QTimer and end buttons as child objects and follow a value from the
 * slider through the delay timer to the one signal reported.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Button/ButtonStyle.h"
#include "widgetry/Widgets/Button/FlatToolbar.h"
#include "widgetry/Widgets/Button/SliderBorder.h"
#include "widgetry/Widgets/Button/SliderFlatWidget.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>

// Lets a ButtonStyle be stored in a QVariant, which a Qt Test data column needs.
Q_DECLARE_METATYPE(ButtonStyle)

namespace {

// One colour over 16 by 16 pixels, the size iconColor() asks for, so no scaling or edge can change
// the sampled pixel.
QPixmap solidPixmap(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

// Colour at the centre of the icon image of that mode and state, alpha included.
QColor iconColor(const QIcon &icon, QIcon::Mode mode, QIcon::State state = QIcon::Off)
{
    // QIcon falls back to an image of another mode or state when it has none for the pair asked
    // for, so a matching colour does not by itself prove that such an image was added.
    const QImage image = icon.pixmap(QSize(16, 16), mode, state).toImage();
    return image.pixelColor(8, 8);
}

} // namespace

class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    void applyStyle_styleSheet_data();
    void applyStyle_styleSheet();
    void applyStyle_iconsFollowColoursAndHover();
    void applyStyle_keepIconColours();
    void applyStyle_againReplacesHoverIcon();
    void applyStyle_missingImage();
    void toolbar_checkedButtonShowsHoverBackground();
    void sliderFlat_reportsOnceAfterMoves();
    void sliderFlat_mutedValue();
    void sliderFlat_endButtons();
};

// The sheets are compared as whole strings, so the order of the rules, the blanks and the line
// ends count as much as the values.
void TestButtons::applyStyle_styleSheet_data()
{
    QTest::addColumn<ButtonStyle>("style");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("expected");

    // Rules without content are still written, here those for checked, hover and disabled.
    QTest::newRow("default") << ButtonStyle() << false
                             << QStringLiteral(
                                        "QAbstractButton{background-color:#000000;color:#000000;"
                                        "border-style: outset;padding-left:6px;padding-right:6px;"
                                        "padding-top:6px;padding-bottom:6px;border-radius:0px;"
                                        "font-size: 13px;}\n"
                                        "QAbstractButton[checked=\"true\"] {}\n"
                                        "QAbstractButton:hover{}\n"
                                        "QAbstractButton:pressed{background-color:#000000;}\n"
                                        "QAbstractButton:disabled{}\n"
                                        "\n");

    // A text colour that was set, without one for the disabled state, gives a disabled rule with
    // the same colour at 0.6 opacity. The default style above also writes #000000 as text colour
    // but gets no such rule, unlike the black set explicitly in the last row.
    ButtonStyle white;
    white.mColorText = Qt::white;
    QTest::newRow("white text") << white << false
                                << QStringLiteral(
                                           "QAbstractButton{background-color:#000000;color:#ffffff;"
                                           "border-style: outset;padding-left:6px;padding-right:6px;"
                                           "padding-top:6px;padding-bottom:6px;border-radius:0px;"
                                           "font-size: 13px;}\n"
                                           "QAbstractButton[checked=\"true\"] {}\n"
                                           "QAbstractButton:hover{}\n"
                                           "QAbstractButton:pressed{background-color:#000000;}\n"
                                           "QAbstractButton:disabled{color:rgba(255,255,255,0.6);}\n"
                                           "\n");

    // The colours and numbers differ from each other, so a mix-up of two fields shows in the text.
    // The rule for the checked property takes the hover background #0977f7, the :checked state
    // takes #abcdef, and the pressed rule goes back to the normal background.
    ButtonStyle full;
    full.mFontFamily = QStringLiteral("Lato");
    full.mColorText = QColor(QStringLiteral("#112233"));
    full.mColorTextHover = QColor(QStringLiteral("#445566"));
    full.mColorBg = QColor(QStringLiteral("#eeeeee"));
    full.mColorBgHover = QColor(QStringLiteral("#0977f7"));
    full.mColorBgChecked = QColor(QStringLiteral("#abcdef"));
    full.mFontSize = 15;
    full.mColorBgDisabled = QColor(QStringLiteral("#999999"));
    full.mColorTextDisabled = QColor(QStringLiteral("#777777"));
    // Lands inside the braces of the main rule, while mExtraStyleSheet follows after all the rules
    // and so needs a selector of its own.
    full.mExtraCss = QStringLiteral("height:100%;");
    full.mPaddingHorizontal = 12;
    full.mPaddingVertical = 3;
    full.mBorderRadius = 4;
    full.mExtraStyleSheet = QStringLiteral("QPushButton{margin:1px;}");
    QTest::newRow("every field") << full << false
                                 << QStringLiteral(
                                            "QAbstractButton{background-color:#eeeeee;color:#112233;"
                                            "font-family:Lato;border-style: outset;"
                                            "padding-left:12px;padding-right:12px;"
                                            "padding-top:3px;padding-bottom:3px;border-radius:4px;"
                                            "font-size: 15px;height:100%;}\n"
                                            "QAbstractButton[checked=\"true\"] {background-color:#0977f7;}\n"
                                            "QAbstractButton:hover{background-color:#0977f7;color:#445566;}\n"
                                            "QAbstractButton:pressed{background-color:#eeeeee;}\n"
                                            "QAbstractButton:checked{background-color:#abcdef;}\n"
                                            "QAbstractButton:disabled{background-color:#999999;color:#777777;}\n"
                                            "\nQPushButton{margin:1px;}");

    // Qt::transparent has alpha 0 and is written as rgba(0,0,0,0), in the disabled rule as well.
    // setPadding(2) sets the horizontal and the vertical padding.
    ButtonStyle translucent;
    translucent.mColorBg = Qt::transparent;
    translucent.mColorText = Qt::black;
    translucent.setPadding(2);
    QTest::newRow("right to left, transparent background")
            << translucent << true
            << QStringLiteral("QAbstractButton{background-color:rgba(0,0,0,0);color:#000000;"
                              "border-style: outset;padding-left:2px;padding-right:2px;"
                              "padding-top:2px;padding-bottom:2px;border-radius:0px;"
                              "font-size: 13px;}\n"
                              "QPushButton {text-align:left;}QToolButton {text-align:left;}"
                              "QAbstractButton[checked=\"true\"] {}\n"
                              "QAbstractButton:hover{}\n"
                              "QAbstractButton:pressed{background-color:rgba(0,0,0,0);}\n"
                              "QAbstractButton:disabled{background-color:rgba(0,0,0,0);"
                              "color:rgba(0,0,0,0.6);}\n"
                              "\n");
}

void TestButtons::applyStyle_styleSheet()
{
    QFETCH(ButtonStyle, style);
    QFETCH(bool, rightToLeft);
    QFETCH(QString, expected);

    Button button;
    // Set before the style is applied, because the sheet built there depends on it: right to left
    // adds the two text-align rules.
    button.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    button.applyStyle(style);
    QCOMPARE(button.styleSheet(), expected);
}

void TestButtons::applyStyle_iconsFollowColoursAndHover()
{
    ButtonStyle style;
    // Red is a colour none of the checks below expects, so an icon left untinted fails them.
    style.mImagePix = solidPixmap(Qt::red);
    style.mColorText = Qt::blue;
    style.mColorTextHover = Qt::green;
    style.mColorTextDisabled = Qt::gray;

    Button button;
    button.applyStyle(style);
    QCOMPARE(iconColor(button.icon(), QIcon::Normal), QColor(Qt::blue));
    QCOMPARE(iconColor(button.icon(), QIcon::Disabled), QColor(Qt::gray));
    QCOMPARE(iconColor(button.icon(), QIcon::Active, QIcon::On), QColor(Qt::green));

    // Enter and leave are sent by hand, so the result does not depend on where the real pointer
    // is. The hover changes what the Normal mode shows, and leaving has to bring the blue image
    // back.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(iconColor(button.icon(), QIcon::Normal), QColor(Qt::green));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(iconColor(button.icon(), QIcon::Normal), QColor(Qt::blue));

    // A disabled button keeps its icon under the pointer.
    button.setEnabled(false);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(iconColor(button.icon(), QIcon::Normal), QColor(Qt::blue));
}

void TestButtons::applyStyle_keepIconColours()
{
    ButtonStyle style;
    style.mImagePix = solidPixmap(Qt::red);
    style.mColorText = Qt::blue;
    style.mColorTextHover = Qt::green;
    style.mColorTextDisabled = Qt::gray;
    // With this flag the text colours no longer tint the normal and hover images, so the red of
    // the source comes through.
    style.mKeepIconColors = true;

    Button button;
    button.applyStyle(style);
    QCOMPARE(iconColor(button.icon(), QIcon::Normal), QColor(Qt::red));
    QCOMPARE(iconColor(button.icon(), QIcon::Active, QIcon::On), QColor(Qt::red));
    // The disabled image is tinted whatever the flag.
    QCOMPARE(iconColor(button.icon(), QIcon::Disabled), QColor(Qt::gray));
}

void TestButtons::applyStyle_againReplacesHoverIcon()
{
    ButtonStyle hovering;
    hovering.mImagePix = solidPixmap(Qt::red);
    hovering.mColorText = Qt::blue;
    hovering.mColorTextHover = Qt::green;
    ButtonStyle plain = hovering;
    // An invalid colour means no hover tint. The text colour changes as well, so that yellow can
    // come from the second style alone.
    plain.mColorTextHover = QColor();
    plain.mColorText = Qt::yellow;

    Button button;
    button.applyStyle(hovering);
    button.applyStyle(plain);

    // Green after this event would mean that the hover icon of the first style had survived the
    // second applyStyle().
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(iconColor(button.icon(), QIcon::Normal), QColor(Qt::yellow));
}

void TestButtons::applyStyle_missingImage()
{
    Button button;
    button.setIcon(QIcon(solidPixmap(Qt::red)));
    // The key identifies the icon itself, so an equal key shows that it was not replaced, even by
    // one that looks the same.
    const qint64 iconBefore = button.icon().cacheKey();

    ButtonStyle style;
    style.mImage = QStringLiteral(":/widgetry/no_such_icon.png");
    style.mColorText = Qt::white;

    // The capture has to exist before the style is applied, since the message is logged during
    // that call.
    LogCapture log;
    button.applyStyle(style);
    QVERIFY(log.contains(QStringLiteral(":/widgetry/no_such_icon.png does not exist"), 4));
    QCOMPARE(button.icon().cacheKey(), iconBefore);
    // The missing image does not stop the rest of the style from being applied.
    QVERIFY(button.styleSheet().contains(QStringLiteral("color:#ffffff;")));
}

void TestButtons::toolbar_checkedButtonShowsHoverBackground()
{
    FlatToolbar toolbar;
    toolbar.resize(300, 40);
    QAbstractButton *button = toolbar.addCheckableButton(QStringLiteral("Grid"), QString());
    toolbar.addStretch();
    toolbar.show();
    // The button's geometry is read below, so the toolbar has to be laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&toolbar));

    // A corner of the button lies in its padding, where only the background shows.
    auto colourAtButtonCorner = [&] {
        // Renders the toolbar anew on each call, so each comparison sees the current state.
        const QImage image = toolbar.grab().toImage();
        return image.pixelColor(button->geometry().topLeft() + QPoint(2, 2));
    };
    // A style sheet rule that depends on a property shows when the style is evaluated again, so
    // the change is checked in the pixels, both when the button is checked and when it is
    // unchecked.
    QCOMPARE(colourAtButtonCorner(), QColor(QStringLiteral("#535353")));
    button->setChecked(true);
    QCOMPARE(colourAtButtonCorner(), QColor(QStringLiteral("#0977f7")));
    button->setChecked(false);
    QCOMPARE(colourAtButtonCorner(), QColor(QStringLiteral("#535353")));
}

void TestButtons::sliderFlat_reportsOnceAfterMoves()
{
    SliderFlatWidget widget;
    widget.setRange(0, 100);
    QSlider *slider = widget.findChild<QSlider *>();
    QVERIFY(slider);
    QSignalSpy spy(&widget, &SliderFlatWidget::valueChanged);

    // The four moves follow each other without a return to the event loop, so the delay cannot run
    // out between them and the last value, 40, is the one reported.
    for (int value : {10, 20, 30, 40})
        slider->setValue(value);
    QVERIFY(spy.wait(2000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), 40);

    // Nothing else is pending once the value has been reported.
    QTimer *delay = widget.findChild<QTimer *>();
    QVERIFY(delay);
    QVERIFY(!delay->isActive());
}

void TestButtons::sliderFlat_mutedValue()
{
    SliderFlatWidget widget;
    widget.setRange(0, 100);
    QSignalSpy spy(&widget, &SliderFlatWidget::valueChanged);
    // Watches the inner slider as well: the outer signal alone would not show whether the slider
    // itself stayed silent.
    QSignalSpy sliderSpy(widget.findChild<QSlider *>(), &QSlider::valueChanged);

    widget.setMutedValue(70);
    QCOMPARE(widget.value(), 70);
    QCOMPARE(sliderSpy.count(), 0);
    // An active timer would mean that a report of the muted value was still to come.
    QVERIFY(!widget.findChild<QTimer *>()->isActive());

    // The slider's own blocking state is restored: later moves are reported again.
    widget.setValue(71);
    QVERIFY(spy.wait(2000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), 71);
}

void TestButtons::sliderFlat_endButtons()
{
    SliderFlatWidget widget(nullptr, true);
    // The limits differ from those of the other tests, so a click that went to 0 or 100 instead of
    // the end of the range would show.
    widget.setRange(10, 90);
    // Starts between the ends, so that each click changes the value, and muted, so that no report
    // of 50 mixes with those of the clicks.
    widget.setMutedValue(50);
    // The checks rely on the order of the children: the first has to be the button of the lower
    // end.
    const QList<SliderBorder *> ends = widget.findChildren<SliderBorder *>();
    QCOMPARE(ends.size(), 2);
    QSignalSpy spy(&widget, &SliderFlatWidget::valueChanged);

    ends.at(0)->click();
    QVERIFY(spy.wait(2000));
    // Taking the entry out empties the spy, so the next check reads the report of the second
    // click.
    QCOMPARE(spy.takeFirst().first().toInt(), 10);
    ends.at(1)->click();
    QVERIFY(spy.wait(2000));
    QCOMPARE(spy.takeFirst().first().toInt(), 90);
}

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
