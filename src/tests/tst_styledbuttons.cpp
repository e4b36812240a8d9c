/*
 * Checks button styling from the plain style values down to painted pixels. Most tests fill in a
 * ButtonSlrcStyle, hand it to a ButtonSlrc and then either read back the button's own completed
 * copy or grab the button into an image and sample exact colours. The presets and label helpers of
 * GuiTheme are compared with literal values, and the last two tests cover what a tool bar does to
 * a button it adopts and how a FlatButton builds its label and reacts to the mouse. Tests with a
 * _data slot run once for each of its rows.
 */
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ToolBarSlrc.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/FramePageEditor/FlatButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using ColorList = QList<QColor>;

namespace {

// Has to resolve in the resources linked into the test, because two tests require a non-null icon
// loaded from it.
const QString Icon = QStringLiteral(":/desktop/stop_synchro.png");

QColor withAlpha(QColor color, qreal alpha)
{
    // The colour came in by value, so the caller's stays opaque. QColor equality includes the
    // alpha channel, which makes this matter in the comparisons.
    color.setAlphaF(alpha);
    return color;
}

ButtonSlrcStyle paintedStyle(const QColor &background, int height)
{
    // Only the normal state gets colours; the other states are left for the button to derive in
    // setStyle(). The width of -1 leaves the width open, so just the height is fixed.
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(-1, height);
    style.states[ButtonSlrcStyle::Normal].background = background;
    style.states[ButtonSlrcStyle::Normal].textColor = Qt::white;
    return style;
}

// Every pixel of the column range has the colour.
bool columnsAre(const QImage &image, int from, int to, const QColor &color)
{
    // The range is half open and an empty one counts as matching. A negated call therefore proves
    // that at least one pixel in the range differs.
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The match is exact: one antialiased or blended pixel is enough to fail the range.
            if (image.pixelColor(x, y) != color)
                return false;
        }
    }
    return true;
}

} // namespace

// Theme values, style completion and presets; the self-painting button and its tool bar.
class TestStyledButtons : public QObject
{
    Q_OBJECT
private slots:
    void styleCompletion_data();
    void styleCompletion();
    void presets();
    void infoLabelsAreSingledOut();
    void displayModeZeroIsAToolButton();
    void buttonWithoutTextIsAtLeastSquare_data();
    void buttonWithoutTextIsAtLeastSquare();
    void longTextIsElidedInsideThePaddings();
    void pillLeavesItsCornersUnpainted();
    void pressOnACheckedToggle_data();
    void pressOnACheckedToggle();
    void toolBarGroupsKeepIcons_data();
    void toolBarGroupsKeepIcons();
    void flatButtonLabelAndClicks();
};

void TestStyledButtons::styleCompletion_data()
{
    // The kind selects which setters the test calls. Both lists are indexed by state number:
    // normal, hover, checked, disabled, checked and hovered.
    QTest::addColumn<int>("kind");
    QTest::addColumn<ColorList>("backgrounds");
    QTest::addColumn<ColorList>("texts");

    const QColor grey(0x53, 0x53, 0x53);
    // darker() divides the HSV value: 0x53 is 83, so darker(140) gives about 59, and darker(120)
    // on top of that about 49. The derived hover, darker(120) of the grey itself, is about 69.
    const QColor pressed = grey.darker(140);
    QTest::newRow("only a normal background")
        << 0 << ColorList{grey, grey.darker(120), pressed, grey, pressed.darker(120)}
        << ColorList{Qt::white, Qt::white, Qt::white, withAlpha(Qt::white, 0.5), Qt::white};
    // Same expectations as the row above: a hover background identical to the normal one counts as
    // not set.
    QTest::newRow("a hover equal to normal is derived too")
        << 1 << ColorList{grey, grey.darker(120), pressed, grey, pressed.darker(120)}
        << ColorList{Qt::white, Qt::white, Qt::white, withAlpha(Qt::white, 0.5), Qt::white};
    const QColor none(Qt::transparent);
    // Nothing is set here, so backgrounds remain transparent in each state and texts fall back to
    // black. The disabled text is still halved.
    QTest::newRow("no colours") << 2 << ColorList{none, none, none, none, none}
                                << ColorList{Qt::black, Qt::black, Qt::black, withAlpha(Qt::black, 0.5), Qt::black};
    const QColor red(Qt::red);
    // With a hover background of its own, the checked and hovered state takes the checked blue
    // unchanged instead of darkening it. The green hover text carries over to both checked states,
    // while the yellow disabled text gives way to the normal white at half alpha.
    QTest::newRow("set entries stay, a set disabled text is halved anyway")
        << 3 << ColorList{grey, red, Qt::blue, grey, Qt::blue}
        << ColorList{Qt::white, Qt::green, Qt::green, withAlpha(Qt::white, 0.5), Qt::green};
}

void TestStyledButtons::styleCompletion()
{
    QFETCH(int, kind);
    QFETCH(ColorList, backgrounds);
    QFETCH(ColorList, texts);

    const QColor grey(0x53, 0x53, 0x53);
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    // Kind 2 skips even the normal colours; the other kinds start from the same grey and white
    // that the rows expect.
    if (kind != 2) {
        style.setBackgroundColor(ButtonSlrcStyle::Normal, grey);
        style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
    }
    if (kind == 1)
        style.setBackgroundColor(ButtonSlrcStyle::Hover, grey);
    if (kind == 3) {
        style.setBackgroundColor(ButtonSlrcStyle::Hover, Qt::red);
        style.setBackgroundColor(ButtonSlrcStyle::Checked, Qt::blue);
        style.setTextColor(ButtonSlrcStyle::Hover, Qt::green);
        style.setTextColor(ButtonSlrcStyle::Disabled, Qt::yellow);
    }

    // The button completes its own copy when it is given the style.
    ButtonSlrc button(nullptr, QStringLiteral("Go"));
    button.setStyle(style);
    // Both lists need an entry for each state in enum order, since at() does not accept an index
    // past the end.
    for (int state = 0; state < ButtonSlrcStyle::StateCount; ++state) {
        QCOMPARE(button.buttonStyle().backgroundColor(state), backgrounds.at(state));
        QCOMPARE(button.buttonStyle().textColor(state), texts.at(state));
    }
}

void TestStyledButtons::presets()
{
    const QColor grey(0x53, 0x53, 0x53);
    const ButtonSlrcStyle greyStyle = GuiTheme::buttonStyleGrey();
    const ButtonSlrcStyle orange = GuiTheme::buttonStyleOrange();
    QCOMPARE(orange.backgroundColor(ButtonSlrcStyle::Normal), QColor(0xfa, 0x9c, 0x00));
    QCOMPARE(orange.fontPixelSize, 13);
    QCOMPARE(orange.fixedSize, QSize(150, 40));
    // Pressed and checked-hovered were derived from grey before the background changed.
    QCOMPARE(orange.backgroundColor(ButtonSlrcStyle::Checked), grey.darker(140));
    QCOMPARE(orange.backgroundColor(ButtonSlrcStyle::CheckedHover), grey.darker(140).darker(120));
    QCOMPARE(orange.backgroundColor(ButtonSlrcStyle::Hover), greyStyle.backgroundColor(ButtonSlrcStyle::Hover));
    QCOMPARE(orange.state(ButtonSlrcStyle::Normal).bold, 1);
    QCOMPARE(orange.iconSize, greyStyle.iconSize);

    // Giving the preset to a button completes the style a second time. That pass must keep the
    // entries already present, or checked would turn into a darkened orange.
    ButtonSlrc button(nullptr, QStringLiteral("Publish"));
    button.setStyle(orange);
    QCOMPARE(button.buttonStyle().backgroundColor(ButtonSlrcStyle::Checked), grey.darker(140));
    QCOMPARE(button.size(), QSize(150, 40));

    QCOMPARE(GuiTheme::colorFrameBackground(), QColor(Qt::white));
    // The value of this blue is 0xf5, or 245. Raising it by a fifth gives 294, over the limit of
    // 255, so lighter() caps the value and takes the excess off the saturation, which makes the
    // blue paler.
    QCOMPARE(GuiTheme::colorAccentBlueLight(), QColor(0x38, 0x6f, 0xf5).lighter(120));
    const ButtonSlrcStyle darkGrey = GuiTheme::buttonStyleDarkGrey();
    QCOMPARE(darkGrey.backgroundColor(ButtonSlrcStyle::Hover), QColor(0x38, 0x6f, 0xf5).lighter(120));
    QCOMPARE(darkGrey.state(ButtonSlrcStyle::Hover).underline, 1);
    QCOMPARE(darkGrey.backgroundColor(ButtonSlrcStyle::Checked), QColor(0x66, 0x66, 0x66).darker(140));
    QCOMPARE(GuiTheme::buttonStyleScreen().fixedSize, QSize(54, 54));
    // family() returns the requested name, not the font that was matched, so this holds on
    // machines without that font.
    QCOMPARE(GuiTheme::defaultFont().family(), QStringLiteral("Segoe UI"));
}

void TestStyledButtons::infoLabelsAreSingledOut()
{
    QWidget parent;
    auto *first = new QLabel(QStringLiteral("one"), &parent);
    auto *second = new QLabel(QStringLiteral("two"), &parent);
    GuiTheme::styleInfoLabel(first);
    GuiTheme::styleInfoLabel(second);
    // The unique names are what keep the style sheets apart: each sheet selects by object name, so
    // two labels with one name would share their rules.
    QVERIFY(first->objectName().startsWith(QLatin1String("custom_name")));
    QVERIFY(first->objectName() != second->objectName());
    // The blank after the name shows that the selector ends there, so a longer name with the same
    // beginning is not accepted.
    QVERIFY(first->styleSheet().startsWith(QStringLiteral("QWidget#") + first->objectName() + QLatin1Char(' ')));
    QVERIFY(!first->styleSheet().contains(second->objectName()));
    QVERIFY(first->wordWrap());

    QWidget group;
    GuiTheme::styleMainGroupBox(&group);
    QVERIFY(group.objectName().startsWith(QLatin1String("custom_name_main_gb")));
    // The main group box gets a name only; no sheet is set on it.
    QVERIFY(group.styleSheet().isEmpty());
}

void TestStyledButtons::displayModeZeroIsAToolButton()
{
    ButtonSlrcStyle style = paintedStyle(Qt::red, 40);
    style.displayMode = ButtonSlrcStyle::ModeToolButton;
    // Clears the fixed height that paintedStyle() put in, so that the size can come from the tool
    // button's own hint.
    style.fixedSize = QSize();
    ButtonSlrc button(nullptr, QStringLiteral("Save"), Icon);
    button.setStyle(style);
    // setStyle() takes the icons from the style, which has none, so the icon passed to the
    // constructor is gone. setStyleKeepingIcons() is the call that preserves it.
    QVERIFY(button.icon().isNull());
    QVERIFY(!button.computedSize().isValid());

    QToolButton plain;
    plain.setText(QStringLiteral("Save"));
    QCOMPARE(button.sizeHint(), plain.sizeHint());
    button.resize(plain.sizeHint());
    plain.resize(plain.sizeHint());
    // Both widgets have the same size by now, so the images must agree pixel for pixel; any trace
    // of the red background would show.
    QCOMPARE(button.grab().toImage(), plain.grab().toImage());
}

void TestStyledButtons::buttonWithoutTextIsAtLeastSquare_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("minimumWidth");
    // The height is 40 in each row, so 40 is the square. The capsule has to be at least 10 wider.
    for (int mode = 1; mode <= 5; ++mode)
        QTest::addRow("mode %d", mode) << mode << (mode == ButtonSlrcStyle::ModeCapsule ? 50 : 40);
}

void TestStyledButtons::buttonWithoutTextIsAtLeastSquare()
{
    QFETCH(int, mode);
    QFETCH(int, minimumWidth);
    ButtonSlrcStyle style = paintedStyle(Qt::darkGray, 40);
    style.displayMode = mode;
    style.iconSize = QSize(20, 20);
    ButtonSlrc button(nullptr, QString(), Icon);
    button.setStyleKeepingIcons(style);
    QCOMPARE(button.computedSize().height(), 40);
    QVERIFY(button.computedSize().width() >= minimumWidth);
    QVERIFY(!button.icon().isNull());
    // Without text the shape has no paddings: the left corner is filled in modes 1 to 3.
    if (mode <= ButtonSlrcStyle::ModeRoundedRight) {
        button.resize(button.sizeHint());
        // The pill is sampled at (1, 1), the other two shapes at the very corner.
        const int inset = mode == ButtonSlrcStyle::ModePill ? 1 : 0;
        QCOMPARE(button.grab().toImage().pixelColor(inset, inset), QColor(Qt::darkGray));
    }
}

// The room is the width less both paddings: text beyond it would show in the paddings.
void TestStyledButtons::longTextIsElidedInsideThePaddings()
{
    const QColor background(0x53, 0x53, 0x53);
    ButtonSlrcStyle style = paintedStyle(background, 32);
    style.fixedSize = QSize(70, 32);
    ButtonSlrc button(nullptr, QStringLiteral("Publication settings of the whole site"));
    button.setStyle(style);
    QCOMPARE(button.size(), QSize(70, 32));
    const int padding = 32 / 4;
    const QImage image = button.grab().toImage();
    // The padding is a quarter of the height, 8 here. Columns 0 to 6 and 63 to 69 must be bare,
    // which leaves columns 7 and 62 unchecked as a pixel of tolerance on each side.
    QVERIFY(columnsAre(image, 0, padding - 1, background));
    QVERIFY(columnsAre(image, 70 - padding + 1, 70, background));
    // Guards against an empty pass: without this, a button that painted no text at all would
    // satisfy the two checks above.
    QVERIFY(!columnsAre(image, padding, 70 - padding, background));
}

void TestStyledButtons::pillLeavesItsCornersUnpainted()
{
    const QColor orange(0xfa, 0x9c, 0x00);
    ButtonSlrcStyle style = paintedStyle(orange, 30);
    style.displayMode = ButtonSlrcStyle::ModePill;
    ButtonSlrc button(nullptr, QStringLiteral("Publish"));
    button.setStyle(style);
    button.resize(button.sizeHint());
    const QImage image = button.grab().toImage();
    const int w = image.width();
    QVERIFY(w > 60);
    // Unlike the pill without text, which fills its corners, one with text must leave these four
    // points free of the background.
    for (const QPoint &corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, 28), QPoint(w - 2, 28)})
        QVERIFY2(image.pixelColor(corner) != orange, qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    // Sampled near the top edge, and below at mid-height just inside the left end, to show that
    // the body itself is filled.
    QCOMPARE(image.pixelColor(w / 2, 3), orange);
    QCOMPARE(image.pixelColor(16, 15), orange);
}

void TestStyledButtons::pressOnACheckedToggle_data()
{
    QTest::addColumn<bool>("inExclusiveGroup");
    QTest::addColumn<int>("stateWhilePressed");
    QTest::addColumn<bool>("checkedAfter");
    QTest::newRow("alone: hover until release, then unchecked") << false << int(ButtonSlrcStyle::Hover) << false;
    QTest::newRow("exclusive group: stays checked") << true << int(ButtonSlrcStyle::CheckedHover) << true;
}

void TestStyledButtons::pressOnACheckedToggle()
{
    QFETCH(bool, inExclusiveGroup);
    QFETCH(int, stateWhilePressed);
    QFETCH(bool, checkedAfter);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *button = new ButtonSlrc(&window, QStringLiteral("Lg"));
    auto *other = new ButtonSlrc(&window, QStringLiteral("Md"));
    for (ButtonSlrc *b : {button, other}) {
        b->setStyle(paintedStyle(Qt::darkGray, 30));
        b->setCheckable(true);
        layout->addWidget(b);
    }
    // Declared after the window, so it is destroyed before the buttons it refers to. A
    // QButtonGroup is exclusive by default and does not let its checked button be unchecked by a
    // click.
    QButtonGroup group;
    if (inExclusiveGroup) {
        group.addButton(button);
        group.addButton(other);
    }
    button->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint middle = button->rect().center();
    // The cursor is moved and an Enter event sent by hand, so that the hover does not depend on
    // the window system delivering one.
    QCursor::setPos(button->mapToGlobal(middle));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, middle);
    // A lone toggle already shows the plain hover while held, because the release will uncheck it.
    // In the group it stays checked, and so does its look.
    QCOMPARE(button->paintState(), stateWhilePressed);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(button->isChecked(), checkedAfter);
    QVERIFY(button->paintState() != ButtonSlrcStyle::Hover || !checkedAfter);
}

void TestStyledButtons::toolBarGroupsKeepIcons_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("right");
    QTest::newRow("2 is the right group") << 2 << true;
    QTest::newRow("1 is the left group") << 1 << false;
    QTest::newRow("any other value is the left group") << 7 << false;
}

void TestStyledButtons::toolBarGroupsKeepIcons()
{
    QFETCH(int, position);
    QFETCH(bool, right);

    ToolBarSlrc bar;
    // Created without a parent; addButton() makes the bar its parent, and the bar then deletes it.
    auto *button = new ButtonSlrc(nullptr, QStringLiteral("Stop"), Icon);
    bar.addButton(button, position);
    // indexOf() gives -1 for a widget that is not in the layout, so the two lines together prove
    // the button sits in one group and not in both.
    QCOMPARE(bar.rightLayout()->indexOf(button) >= 0, right);
    QCOMPARE(bar.leftLayout()->indexOf(button) >= 0, !right);
    QCOMPARE(button->parentWidget(), &bar);

    const ButtonSlrcStyle &style = button->buttonStyle();
    QCOMPARE(style.displayMode, int(ButtonSlrcStyle::ModeRectangle));
    QCOMPARE(style.backgroundColor(ButtonSlrcStyle::Normal), QColor(0x53, 0x53, 0x53));
    QCOMPARE(style.backgroundColor(ButtonSlrcStyle::Hover), QColor(0x38, 0x6f, 0xf5));
    QCOMPARE(style.fontPixelSize, 11);
    QCOMPARE(button->height(), 40);
    QCOMPARE(button->font().pixelSize(), 11);
    // The bar restyles the button, yet the icon from the constructor must survive in every state.
    for (int state = 0; state < ButtonSlrcStyle::StateCount; ++state)
        QCOMPARE(style.iconPath(state), Icon);
    QVERIFY(!button->icon().isNull());
    QCOMPARE(bar.palette().color(QPalette::Window), QColor(0x31, 0x35, 0x36));
}

void TestStyledButtons::flatButtonLabelAndClicks()
{
    QWidget window;
    auto *button = new FlatButton(&window);
    FlatButtonStyle style;
    style.size = QSize(270, 50);
    style.textRect = QRect(50, 0, 220, 50);
    style.iconRect = QRect(0, 0, 50, 50);
    style.background = QColor(0x53, 0x53, 0x53);
    style.textColor = Qt::white;
    // Deliberately not 1.0: the button must reset the scale when it takes the style, and its size
    // must stay 270 by 50 rather than double.
    style.scale = 2.0;
    button->setStyle(style);
    QCOMPARE(button->flatStyle().scale, 1.0);
    QCOMPARE(button->size(), QSize(270, 50));

    button->setText(QStringLiteral("See all projects"));
    QVERIFY(!button->labelHtml().contains(QLatin1String("<br>")));
    button->setText(QStringLiteral("Publish\nlast publication yesterday"));
    const QString html = button->labelHtml();
    QVERIFY(html.contains(QLatin1String("font-size:12px;'>Publish</span>")));
    // Matched character for character, including the two blanks after the tag name. The line break
    // in the text separates the title from the lighter italic line.
    QVERIFY(html.contains(QLatin1String(
        "<br><span  style='font-style:italic;font-weight:300;font-size:12px;'>last publication yesterday</span>")));

    // This is the resting position. A press shifts the tile by 2 pixels each way, from 10 to 12,
    // and the release must bring it back here.
    button->setPosition(QPoint(10, 10));
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A spy records only from its construction on, so it has to exist before the press.
    QSignalSpy clicked(button, &FlatButton::clicked);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(button->pos(), QPoint(12, 12));
    // Two darkening steps one after the other: 83 goes to about 75, then to about 63.
    QCOMPARE(button->stateBackground(), QColor(0x53, 0x53, 0x53).darker(110).darker(120));
    // Released far outside the tile: still a click.
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(button->pos(), QPoint(10, 10));
}

// Widgets need a QApplication, which this macro creates before running the slots.
QTEST_MAIN(TestStyledButtons)
#include "tst_styledbuttons.moc"
