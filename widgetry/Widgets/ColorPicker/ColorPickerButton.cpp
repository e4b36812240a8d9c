/*
 * Shows a colour as a button and passes on the choices made for it. A click opens a ColorCtrlFrame
 * whose selection comes back to onColorChanged, the path a dropped colour takes too. Values from
 * the program go through setColor, which normalises them and writes them to the bound colour and
 * text without a signal. The bound pointers start on spare members, so writing needs no null test.
 * Set the transparency choice and the text format before binding a variable, as both shape what is
 * written to it.
 */
#include "ColorPickerButton.h"

#include "ColorCtrlFrame.h"
#include "zarncommon/Drawing/ColorUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Halves go up: 50 percent is 127.5 of 255 and gives 128, which converts back to 50.2 and so to
// 50.
int roundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

ColorPickerButton::ColorPickerButton(QWidget *parent, bool hasTransparencyChoice, const QColor &color,
                                     const char *name)
    : QToolButton(parent)
    , mMotif(QStringLiteral(":/color_picker/img_transparent_motif.png"))
    , mDropIcon(QStringLiteral(":/color_picker/goutte_icon.png"))
    , mHasTransparencyChoice(hasTransparencyChoice)
{
    setObjectName(QString::fromLatin1(name));
    connect(this, &QToolButton::clicked, this, &ColorPickerButton::onChooseColor);

    QColor grey(Qt::gray);
    grey.setAlphaF(0.8);
    ImageUtils::colorize(mDropIcon, grey);
    mScaledDropIcon = mDropIcon;

    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Select color-tooltip"));
    setAcceptDrops(true);
    setAttribute(Qt::WA_Hover, true);
    // Comes after the transparency flag is set, because the flag decides both the alpha kept and
    // the colour that replaces an invalid one.
    setColor(color);
}

int ColorPickerButton::alpha100ToAlpha255(int percent)
{
    return roundHalfUp(percent * 255.0 / 100.0);
}

int ColorPickerButton::alpha255ToAlpha100(int alpha)
{
    return roundHalfUp(alpha * 100.0 / 255.0);
}

QString ColorPickerButton::colorToText(const QColor &color) const
{
    if (mFormat == FormatHexArgb)
        return color.name(QColor::HexArgb);
    return ColorUtils::colorToCss(color);
}

QColor ColorPickerButton::textToColor(const QString &text) const
{
    if (mFormat == FormatHexArgb)
        return QColor(text);
    return ColorUtils::colorFromCss(text);
}

void ColorPickerButton::writeBoundValues()
{
    *mBoundColor = mColor;
    *mBoundText = colorToText(mColor);
}

// Any call ends the undefined state. An invalid colour becomes fully transparent with a
// transparency choice and opaque black without one; a valid colour without the choice has its
// alpha forced to 255.
void ColorPickerButton::setColor(const QColor &color)
{
    mUndefined = false;
    if (color.isValid()) {
        mColor = color;
        if (!mHasTransparencyChoice)
            mColor.setAlpha(255);
    } else {
        mColor = mHasTransparencyChoice ? QColor(Qt::transparent) : QColor(Qt::black);
    }
    writeBoundValues();
    update();
}

void ColorPickerButton::setColorFromString(const QString &text)
{
    setColor(textToColor(text));
}

// The pointer is moved first so that setColor writes the normalised value into the caller's
// variable: an invalid colour there is replaced at once.
void ColorPickerButton::synchronizeProperty(QColor &color)
{
    mBoundColor = &color;
    const QSignalBlocker blocker(this);
    setColor(color);
}

// The text is read in the current format and written back in it. With FormatHexArgb, "red" becomes
// "#ffff0000", and so does "#80ff0000" when there is no transparency choice.
void ColorPickerButton::synchronizeProperty(QString &text)
{
    mBoundText = &text;
    const QSignalBlocker blocker(this);
    setColor(textToColor(text));
}

void ColorPickerButton::setUndefined(bool undefined)
{
    mUndefined = undefined;
    update();
}

// The present colour keeps its alpha; the new setting counts from the next setColor and the next
// chooser opened.
void ColorPickerButton::setHasTransparencyChoice(bool hasChoice)
{
    mHasTransparencyChoice = hasChoice;
}

// The bound text keeps its old format until the next setColor.
void ColorPickerButton::setFormatString(FormatStringColor format)
{
    mFormat = format;
}

void ColorPickerButton::setParentDialog(QWidget *dialog)
{
    mParentDialog = dialog;
}

QWidget *ColorPickerButton::parentDialog() const
{
    // The QPointer is null again once the dialog has been destroyed, so the window takes over.
    if (mParentDialog)
        return mParentDialog;
    return window();
}

// The bound variables are written before the signals, so a slot that reads them finds the new
// value. The signal carries mColor, not the argument, because setColor may have changed the alpha
// or replaced an invalid colour.
void ColorPickerButton::onColorChanged(const QColor &color)
{
    setColor(color);
    writeBoundValues();
    emit colorSelected(mColor);
    emit modified();
    mHovered = false;
    update();
}

void ColorPickerButton::setColorAndSendSignal(const QColor &color)
{
    onColorChanged(color);
}

void ColorPickerButton::onChooseColor()
{
    const QRect buttonRect = WidgetUtils::rectToGlobal(this);
    QPoint position = buttonRect.bottomLeft();
    const QScreen *screen = WidgetUtils::widgetScreen(this);
    const QRect screenRect = screen ? screen->geometry() : QRect();

    auto *frame = new ColorCtrlFrame(this, mColor, mHasTransparencyChoice);
    frame->setParentDialog(parentDialog());
    // Shown before it is placed, since Qt settles the size of a window when it is first shown and
    // the position depends on that size.
    frame->show();
    connect(frame, &ColorCtrlFrame::colorSelected, this, &ColorPickerButton::onColorChanged);

    const QSize size = frame->size();
    if (!screenRect.isNull()) {
        // Computed from x and width because QRect::right() is one pixel less. With a screen ending
        // at 1920, a button at 1700 and a frame 300 wide, 2000 is too far and x becomes 1615.
        const int screenRight = screenRect.x() + screenRect.width();
        const int screenBottom = screenRect.y() + screenRect.height();
        if (position.x() + size.width() > screenRight)
            position.setX(screenRight - size.width() - 5);
        if (position.y() + size.height() > screenBottom)
            position.setY(buttonRect.top() - size.height());
    }
    frame->move(position);
    frame->show();
}

// Works out the hover state from the real cursor position, without waiting for an enter or leave
// event.
void ColorPickerButton::checkOverState()
{
    if (!isVisible() || !isEnabled())
        return;
    mHovered = rect().contains(mapFromGlobal(QCursor::pos()));
    update();
}

void ColorPickerButton::enterEvent(QEvent *event)
{
    QToolButton::enterEvent(event);
    if (isEnabled()) {
        mHovered = true;
        update();
    }
}

void ColorPickerButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    if (isEnabled()) {
        mHovered = false;
        update();
    }
}

void ColorPickerButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QRect swatch = rect().adjusted(1, 1, -2, -2);
    QColor penColor(Qt::lightGray);
    penColor.setAlphaF(mHovered ? 0.8 : 0.5);
    QPen pen(penColor);
    pen.setCosmetic(true);

    // Painting on the copy detaches it from mMotif, which stays clean for the undefined state. The
    // colour is blended over the motif, so the pattern shows through in proportion to its
    // transparency.
    QPixmap coloured = mMotif;
    if (!coloured.isNull()) {
        QPainter fill(&coloured);
        fill.fillRect(coloured.rect(), mColor);
    }

    if (mUndefined) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(mMotif));
        painter.drawRect(swatch);
        DrawUtils::drawUndefinedRectOblique(&painter, swatch);
    } else {
        const QRectF shape = QRectF(swatch).translated(0.5, -0.5);
        painter.setPen(pen);
        painter.setBrush(isEnabled() ? QBrush(coloured) : QBrush(Qt::transparent));
        painter.drawRoundedRect(shape, 5, 5);
        if (!isEnabled())
            DrawUtils::drawUndefinedRectOblique(&painter, swatch);
    }

    if (mHovered && !mScaledDropIcon.isNull()) {
        // Half the shorter side, at most 30: a 24 by 24 button gets a 12 pixel icon at (6, 6).
        const int side = qMin(qMin(width(), height()) / 2, 30);
        const QRect target(QPoint((width() - side) / 2, (height() - side) / 2), QSize(side, side));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(target, mScaledDropIcon);
    }
}

void ColorPickerButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    if (mDropIcon.isNull())
        return;
    // Scaled from the untouched icon, so repeated resizing does not add up blur. Twice the button
    // size leaves paintEvent reducing the icon to its final side.
    mScaledDropIcon = mDropIcon.scaled(size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ColorPickerButton::dragEnterEvent(QDragEnterEvent *event)
{
    // Without this acceptance Qt would not deliver the drop.
    if (event->mimeData()->hasColor())
        event->acceptProposedAction();
}

void ColorPickerButton::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasColor())
        return;
    // A drop counts as a user's choice, hence the path that emits the signals.
    onColorChanged(qvariant_cast<QColor>(event->mimeData()->colorData()));
    event->acceptProposedAction();
}
