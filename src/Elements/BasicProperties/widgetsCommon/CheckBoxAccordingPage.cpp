/*
 * Draws a check box as a picture followed by an indicator, over a background colour that depends
 * on hover, press and checked state. The enter, leave, press and release handlers keep two flags,
 * request a repaint and pass the event on to the base class. paintState() turns the flags into a
 * style entry, and paintEvent() draws everything itself from that.
 */
#include "CheckBoxAccordingPage.h"

#include <QPainter>
#include <QStyleOptionButton>

using BasicControls::CheckBox;

namespace {
const int BoxHeight = 30;
const int IndicatorSize = 20;
const int Inset = 3;
}

CheckBoxAccordingPage::CheckBoxAccordingPage(QWidget *parent)
    : CheckBox(parent)
    , mPicture(QStringLiteral(":/ControlsWidget/CheckBoxAccordingPage.png"))
{
    setToolTip(tr("If checked, the property will be same on all screens"));
    setFixedHeight(BoxHeight);
    // The 10000 is a bound too wide to matter, so the height decides the scale: a 60x40 picture
    // becomes 45x30 and the widget 65 wide. A picture that failed to load adds no width.
    const int pictureWidth = mPicture.isNull() ? 0 : mPicture.size().scaled(QSize(10000, BoxHeight), Qt::KeepAspectRatio).width();
    setFixedWidth(IndicatorSize + pictureWidth);
    setMouseTracking(true);

    const QColor active(0x38, 0x6f, 0xf5);
    mStyle.setBackgroundColor(ButtonSlrcStyle::Normal, Qt::transparent);
    mStyle.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
    mStyle.setBackgroundColor(ButtonSlrcStyle::Hover, active);
    mStyle.setBackgroundColor(ButtonSlrcStyle::Checked, Qt::lightGray);
    mStyle.setBackgroundColor(ButtonSlrcStyle::CheckedHover, active);
}

int CheckBoxAccordingPage::paintState() const
{
    if (isChecked())
        return mHovered ? ButtonSlrcStyle::CheckedHover : ButtonSlrcStyle::Checked;
    // An unchecked box held down already takes the checked colours, so the press shows before the
    // release.
    if (mHovered && mPressed)
        return ButtonSlrcStyle::CheckedHover;
    if (mHovered)
        return ButtonSlrcStyle::Hover;
    if (mPressed)
        return ButtonSlrcStyle::Checked;
    return ButtonSlrcStyle::Normal;
}

bool CheckBoxAccordingPage::hitButton(const QPoint &pos) const
{
    // The whole widget takes clicks, picture and margins included.
    return rect().contains(pos);
}

void CheckBoxAccordingPage::enterEvent(QEvent *event)
{
    mHovered = true;
    update();
    CheckBox::enterEvent(event);
}

void CheckBoxAccordingPage::leaveEvent(QEvent *event)
{
    mHovered = false;
    update();
    CheckBox::leaveEvent(event);
}

void CheckBoxAccordingPage::mousePressEvent(QMouseEvent *event)
{
    mPressed = true;
    update();
    CheckBox::mousePressEvent(event);
}

void CheckBoxAccordingPage::mouseReleaseEvent(QMouseEvent *event)
{
    mPressed = false;
    update();
    CheckBox::mouseReleaseEvent(event);
}

void CheckBoxAccordingPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor background = backgroundColor();
    if (background.isValid())
        painter.fillRect(rect(), background);

    const QRect inner = rect().adjusted(Inset, Inset, -Inset, -Inset);
    int left = inner.left();
    if (!mPicture.isNull()) {
        const QSize size = mPicture.size().scaled(QSize(10000, inner.height()), Qt::KeepAspectRatio);
        const QRect target(QPoint(inner.left(), inner.center().y() - size.height() / 2), size);
        painter.drawPixmap(target, mPicture);
        // QRect::right() is the last column inside the rectangle, hence the + 1. A 60x40 picture
        // is drawn 36x24 from x = 3, right() is 38, and the indicator starts at 42.
        left = target.right() + 1 + Inset;
    }

    QStyleOptionButton option;
    option.initFrom(this);
    // Must follow initFrom(), which sets the rectangle to that of the whole widget.
    option.rect = QRect(left, inner.center().y() - IndicatorSize / 2 + 1, IndicatorSize, IndicatorSize);
    if (isMixedValues())
        option.state |= QStyle::State_NoChange;
    else
        option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
}
