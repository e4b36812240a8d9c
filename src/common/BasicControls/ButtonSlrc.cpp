/*
 * Paints a tool button as a coloured shape with icon and text, in a look chosen by state. The
 * setters change the style and call updateLook(), which measures the text, loads the state icons
 * and stores the paddings, the spacing and mComputedSize. paintEvent() and the size hints work
 * from these stored results, so a style change takes effect only through updateLook(). The mouse
 * handlers keep mHovered and mPressingChecked, from which paintState() picks the state to paint.
 * Without a valid computed size, QToolButton's own painting and size hint are used.
 */
#include "ButtonSlrc.h"

#include "zarncommon/Images/ImageUtils.h"

#include <QButtonGroup>
#include <QCursor>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// updateLook() files each pixmap under this mode and the state of iconStateOf(), and statePixmap()
// looks it up by the same pair, so both must go through these two functions.
QIcon::Mode iconModeOf(int state)
{
    switch (state) {
    case ButtonSlrcStyle::Hover:
    case ButtonSlrcStyle::CheckedHover:
        return QIcon::Active;
    case ButtonSlrcStyle::Checked:
        return QIcon::Selected;
    case ButtonSlrcStyle::Disabled:
        return QIcon::Disabled;
    default:
        return QIcon::Normal;
    }
}

// Tells CheckedHover from Hover, which share the Active mode.
QIcon::State iconStateOf(int state)
{
    return state == ButtonSlrcStyle::Checked || state == ButtonSlrcStyle::CheckedHover ? QIcon::On : QIcon::Off;
}

} // namespace

ButtonSlrc::ButtonSlrc(QWidget *parent, const QString &text, const QString &iconPath)
    : QToolButton(parent)
{
    if (!text.isEmpty())
        setText(text);
    // Called even with an empty path, so that updateLook() has run once when the constructor ends.
    setIconPath(iconPath);
    // Moves must arrive with no button pressed too, since mouseMoveEvent() keeps the hover state.
    setMouseTracking(true);
}

void ButtonSlrc::setStyle(const ButtonSlrcStyle &style)
{
    mStyle = style;
    applyFixedSizes();
    mStyle.completeStates();
    updateLook();
}

void ButtonSlrc::setStyleKeepingIcons(const ButtonSlrcStyle &style)
{
    // A copy, because the next line overwrites the style whose icon paths are still needed.
    const ButtonSlrcStyle previous = mStyle;
    mStyle = style;
    applyFixedSizes();
    for (int i = 0; i < mStyle.stateCount && i < ButtonSlrcStyle::StateCount; ++i)
        mStyle.states[i].iconPath = previous.state(i).iconPath;
    mStyle.completeStates();
    updateLook();
}

// A dimension of 0 or less sets nothing, so the widget keeps the limits it already has.
void ButtonSlrc::applyFixedSizes()
{
    if (mStyle.fixedSize.width() > 0)
        setFixedWidth(mStyle.fixedSize.width());
    if (mStyle.fixedSize.height() > 0)
        setFixedHeight(mStyle.fixedSize.height());
    if (!mStyle.iconSize.isEmpty())
        QToolButton::setIconSize(mStyle.iconSize);
}

void ButtonSlrc::setButtonSize(const QSize &size)
{
    mStyle.fixedSize = size;
    updateLook();
    // Last, because updateLook() sets a minimum size of its own, which this replaces.
    setFixedSize(size);
}

void ButtonSlrc::setButtonWidth(int width)
{
    mStyle.fixedSize.setWidth(width);
    updateLook();
    setFixedWidth(width);
}

void ButtonSlrc::setButtonIconSize(const QSize &size)
{
    mStyle.iconSize = size;
    updateLook();
    QToolButton::setIconSize(size);
}

void ButtonSlrc::setIconPath(const QString &path)
{
    mStyle.setIconPath(path);
    updateLook();
}

void ButtonSlrc::setText(const QString &text)
{
    // An unchanged text skips the measuring and the reloading of the icons.
    if (text == this->text())
        return;
    QToolButton::setText(text);
    updateLook();
}

void ButtonSlrc::updateLook()
{
    if (!isPainted()) {
        // The invalid size sends paintEvent() and sizeHint() back to QToolButton.
        mComputedSize = QSize();
        return;
    }

    QFont buttonFont = font();
    if (!mStyle.fontFamily.isEmpty())
        buttonFont.setFamily(mStyle.fontFamily);
    if (mStyle.fontPixelSize > 0)
        buttonFont.setPixelSize(mStyle.fontPixelSize);
    setFont(buttonFont);

    const QString label = text();
    const bool hasText = !label.isEmpty();
    mTextRect = QRect();
    if (hasText) {
        const QFontMetrics metrics(buttonFont);
        // No wrap flag is given, so the width of 10 breaks no line. Only the height is taken from
        // here; the width is the text's advance plus one pixel.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, 10, 1000), Qt::TextDontClip, label);
        mTextRect = QRect(0, 0, metrics.horizontalAdvance(label) + 1, bounds.height());
    }

    QIcon icon;
    mIconLoaded = false;
    for (int i = 0; i < mStyle.stateCount && i < ButtonSlrcStyle::StateCount; ++i) {
        QPixmap pixmap(mStyle.states[i].iconPath);
        // A state whose image cannot be loaded adds nothing; QIcon then picks among the pixmaps of
        // the other states.
        if (pixmap.isNull())
            continue;
        ImageUtils::resizeImageToSquare(pixmap, true);
        if (mStyle.colorizeIcons)
            pixmap = ImageUtils::colorized(pixmap, mStyle.states[i].textColor);
        icon.addPixmap(pixmap, iconModeOf(i), iconStateOf(i));
        mIconLoaded = true;
    }
    setIcon(icon);
    const int fixedHeight = mStyle.fixedSize.height();
    // With a fixed height of -1, as in a default QSize, the size stays invalid here and is filled
    // in below, once the height is known from the text.
    if (mIconLoaded && !mStyle.iconSize.isValid())
        mStyle.iconSize = QSize(fixedHeight, fixedHeight);

    // Without a fixed height the button takes the natural height of its text (or of its
    // icon when it has no text), so that a painted button is never left without a size.
    int h = fixedHeight;
    // Without text a fixed height still grows to the icon: 20 with an icon 32 high gives 32.
    if (h > 0) {
        if (!hasText && mStyle.iconSize.isValid())
            h = qMax(h, mStyle.iconSize.height());
    } else if (hasText) {
        // A text 16 pixels high gives 36.8, rounded to 37.
        h = qRound(2.3 * mTextRect.height());
    } else if (mIconLoaded && mStyle.iconSize.isValid()) {
        h = mStyle.iconSize.height();
    }
    if (mIconLoaded && !mStyle.iconSize.isValid() && h > 0)
        mStyle.iconSize = QSize(h, h);

    const int mode = mStyle.displayMode;
    mPaddingLeft = 0;
    mPaddingRight = 0;
    int textPadding = 0;
    mSpacing = 0;
    // Paddings are also the widths of the shape's ends in paintShape(). At a height of 40 a pill
    // gets 20 on both sides, which makes its ends half circles, and a tag gets 0 on the left and
    // 24 on the right. Without text they stay 0.
    if (hasText && h > 0) {
        if (mode == ButtonSlrcStyle::ModeRectangle || mode == ButtonSlrcStyle::ModeRoundedRight)
            mPaddingLeft = h / 4;
        else if (mode == ButtonSlrcStyle::ModePill)
            mPaddingLeft = h / 2;
        if (mode == ButtonSlrcStyle::ModeRectangle)
            mPaddingRight = h / 4;
        else if (mode == ButtonSlrcStyle::ModePill || mode == ButtonSlrcStyle::ModeRoundedRight
                 || mode == ButtonSlrcStyle::ModeCapsule)
            mPaddingRight = h / 2;
        else if (mode == ButtonSlrcStyle::ModeTag)
            mPaddingRight = int(0.6 * h);
        textPadding = h / 4;
        mSpacing = h / 8;
    }

    const int iconWidth = mStyle.iconSize.isValid() ? mStyle.iconSize.width() : 0;
    const int fixedWidth = mStyle.fixedSize.width();
    int w = fixedWidth > 0 ? fixedWidth : 0;
    if (hasText) {
        // For a rectangle 40 high with a text 81 wide and an icon 24 wide: 81 + 20 + 10 + 10 =
        // 121, then 5 of spacing and the icon make 150.
        int wanted = mTextRect.width() + 2 * textPadding + mPaddingLeft + mPaddingRight;
        if (mIconLoaded)
            wanted += mSpacing + iconWidth;
        w = qMax(w, wanted);
    } else if (mIconLoaded) {
        w = qMax(w, iconWidth + mPaddingLeft + mPaddingRight);
    }
    if (mode == ButtonSlrcStyle::ModeCapsule)
        w = qMax(w, 50);
    // A free width is never less than the height, so an icon alone gets at least a square.
    if (fixedWidth <= 0)
        w = qMax(w, h);
    // A fixed width stays fixed: a text too long for it is elided when painted.
    if (fixedWidth > 0)
        w = fixedWidth;

    mComputedSize = QSize(w, h);
    // With no text, icon or fixed height, h can still be negative; the size is then invalid and
    // sets no minimum.
    if (mComputedSize.isValid())
        setMinimumSize(mComputedSize);
    updateGeometry();
    update();
}

QSize ButtonSlrc::sizeHint() const
{
    return mComputedSize.isValid() ? mComputedSize : QToolButton::sizeHint();
}

QSize ButtonSlrc::minimumSizeHint() const
{
    // An invalid computed size is -1 by -1 and leaves the base hint as it is.
    return QToolButton::minimumSizeHint().expandedTo(mComputedSize);
}

// The order decides: disabled wins over everything, and the press that is about to uncheck a
// toggle wins over down and checked. A plain button held down gets the Checked look, hovered or
// not.
int ButtonSlrc::paintState() const
{
    if (!isEnabled())
        return ButtonSlrcStyle::Disabled;
    if (mPressingChecked)
        return ButtonSlrcStyle::Hover;
    if (isDown() || isChecked())
        return mHovered && isCheckable() ? ButtonSlrcStyle::CheckedHover : ButtonSlrcStyle::Checked;
    return mHovered ? ButtonSlrcStyle::Hover : ButtonSlrcStyle::Normal;
}

// Drawn from a pixmap of twice the icon size, for sharp icons on dense screens.
QPixmap ButtonSlrc::statePixmap(int state) const
{
    if (!mIconLoaded)
        return QPixmap();
    const QSize wanted = mStyle.iconSize.isValid() ? mStyle.iconSize * 2 : QSize(50, 50);
    const QIcon buttonIcon = icon();
    // actualSize() gives at most the wanted size, less when the loaded image is smaller;
    // paintEvent() scales the result to iconRect().
    return buttonIcon.pixmap(buttonIcon.actualSize(wanted, iconModeOf(state), iconStateOf(state)),
                             iconModeOf(state), iconStateOf(state));
}

QRect ButtonSlrc::iconRect() const
{
    const QRect area(QPoint(0, 0), mComputedSize);
    QRect rect(QPoint(0, 0), mStyle.iconSize);
    rect.moveCenter(area.center());
    // Only the horizontal place changes; the icon stays centred vertically.
    if (!text().isEmpty())
        rect.moveLeft(area.left() + mPaddingLeft);
    return rect;
}

// Draws a left end, a middle and a right end that meet at the paddings. Angles are in sixteenths
// of a degree, counterclockwise from three o'clock, so a chord from 90 over 180 degrees is a left
// half and one from 270 a right half. In an area 120 wide with paddings of 20, the left ellipse
// spans 0 to 40 and fills 0 to 20, the middle covers 20 to 100 and the right half 100 to 120.
void ButtonSlrc::paintShape(QPainter &painter, const QRectF &area) const
{
    const qreal left = mPaddingLeft;
    const qreal right = mPaddingRight;
    const int mode = mStyle.displayMode;
    const bool roundLeft = mode == ButtonSlrcStyle::ModeCapsule || mode == ButtonSlrcStyle::ModeTag;

    const QRectF leftEnd(area.left(), area.top(), 2 * left, area.height());
    if (mode == ButtonSlrcStyle::ModePill)
        painter.drawChord(leftEnd, 90 * 16, 180 * 16);
    else if (!roundLeft)
        painter.drawRect(leftEnd);

    QRectF middle(area.left() + left, area.top(), area.width() - left - right, area.height());
    // These modes have no left padding, so the rounding is taken out of the middle: at a height of
    // 40 the half circle fills the first 20 pixels and the rectangle starts after it.
    if (roundLeft) {
        const QRectF square(middle.left(), middle.top(), middle.height(), middle.height());
        painter.drawChord(square, 90 * 16, 180 * 16);
        middle.setLeft(middle.left() + square.width() / 2);
    }
    painter.drawRect(middle);

    const QRectF rightEnd(area.right() - 2 * right, area.top(), 2 * right, area.height());
    switch (mode) {
    case ButtonSlrcStyle::ModePill:
    case ButtonSlrcStyle::ModeRoundedRight:
    case ButtonSlrcStyle::ModeCapsule:
        painter.drawChord(rightEnd, 270 * 16, 180 * 16);
        break;
    case ButtonSlrcStyle::ModeTag: {
        // Floating-point edges: the point starts exactly where the middle ends, with no seam.
        const QRectF end(area.right() - right, area.top(), right, area.height());
        QPainterPath point;
        point.moveTo(end.topLeft());
        point.lineTo(end.right(), end.center().y());
        point.lineTo(end.bottomLeft());
        point.closeSubpath();
        const qreal diameter = 0.22 * end.height();
        QPainterPath hole;
        hole.addEllipse(QRectF(end.left() + 0.02 * end.width(), end.center().y() - diameter / 2, diameter, diameter));
        // The hole is cut out of the path, so what lies behind the button shows through it.
        painter.drawPath(point.subtracted(hole));
        break;
    }
    default:
        painter.drawRect(rightEnd);
        break;
    }
}

void ButtonSlrc::paintEvent(QPaintEvent *event)
{
    if (!isPainted() || !mComputedSize.isValid()) {
        QToolButton::paintEvent(event);
        return;
    }

    const int state = paintState();
    const ButtonSlrcStateStyle &look = mStyle.state(state);
    // The layout follows the computed size from the top left corner, not the widget's current
    // size.
    QRect area(QPoint(0, 0), mComputedSize);
    if (mStyle.displayMode == ButtonSlrcStyle::ModePill)
        area.adjust(1, 1, -1, -1);

    const QPixmap pixmap = statePixmap(state);
    const QString label = text();
    const QRect icon = iconRect();
    QRect textRect = mTextRect;
    textRect.moveCenter(area.center());
    // Beside an icon the text leaves the centre horizontally but keeps its vertical place.
    if (!pixmap.isNull() && !label.isEmpty())
        textRect.moveLeft(icon.right() + mSpacing);

    QPainter painter(this);
    painter.setRenderHint(QPainter::HighQualityAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.background);
    paintShape(painter, QRectF(area));

    if (!pixmap.isNull())
        painter.drawPixmap(icon, pixmap);

    if (!label.isEmpty()) {
        QColor color = look.textColor;
        // Replaces the alpha of the style's colour instead of scaling it.
        if (!isEnabled())
            color.setAlphaF(0.5);
        painter.setPen(color);
        QFont textFont = font();
        textFont.setUnderline(look.underline == 1);
        if (look.bold == 1)
            textFont.setWeight(QFont::Bold);
        painter.setFont(textFont);
        painter.setRenderHint(QPainter::HighQualityAntialiasing, false);
        // What the text may take. The rectangle of 150 from updateLook() leaves 150 - 20 - 29 =
        // 101, enough for its 81; with a fixed width of 100 only 51 are left and the text is
        // elided.
        int room = mComputedSize.width() - mPaddingLeft - mPaddingRight;
        if (!pixmap.isNull())
            room -= mStyle.iconSize.width() + mSpacing;
        if (textRect.width() < room) {
            painter.drawText(textRect, Qt::TextDontClip, label);
        } else {
            const QString elided = QFontMetrics(textFont).elidedText(label, Qt::ElideRight, room);
            QRect elidedRect(0, 0, room, textRect.height());
            elidedRect.moveCenter(textRect.center());
            painter.drawText(elidedRect, Qt::TextDontClip, elided);
        }
        if (hasFocus() && !mHovered) {
            painter.setPen(QPen(look.background.lighter(150).lighter(150), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area.adjusted(4, 4, -5, -5));
        }
    }

    paintOverlay(&painter);
}

// Draws nothing here. paintEvent() calls it last, so its drawing lies over shape, icon and text,
// with the pen, brush and font that the label left set. It is not called when QToolButton paints
// the button.
void ButtonSlrc::paintOverlay(QPainter *painter)
{
    Q_UNUSED(painter)
}

void ButtonSlrc::enterEvent(QEvent *event)
{
    QToolButton::enterEvent(event);
    // Entering the widget is not enough: the cursor must be where hitButton() accepts a click.
    if (!mHovered && hitButton(mapFromGlobal(QCursor::pos()))) {
        mHovered = true;
        update();
    }
}

void ButtonSlrc::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    if (mHovered) {
        mHovered = false;
        update();
    }
}

void ButtonSlrc::mouseMoveEvent(QMouseEvent *event)
{
    QToolButton::mouseMoveEvent(event);
    // Ends a press whose release did not reach this button.
    if (!(event->buttons() & Qt::LeftButton))
        mPressingChecked = false;
    const bool hit = hitButton(event->pos());
    // A toggle shows the hand only where a click counts, a plain button everywhere.
    if (isCheckable())
        setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    else
        setCursor(Qt::PointingHandCursor);
    if (hit != mHovered) {
        mHovered = hit;
        update();
    }
}

// While the user presses a checked toggle, about to uncheck it, it shows the hover look.
void ButtonSlrc::mousePressEvent(QMouseEvent *event)
{
    mPressingChecked = false;
    const QButtonGroup *buttonGroup = group();
    // In an exclusive group a click cannot uncheck the checked button, so its look stays. The flag
    // is set before the base handler, so that the repaint for the press already finds it.
    if (hitButton(event->pos()) && (event->buttons() & Qt::LeftButton) && isCheckable() && isChecked()
        && (!buttonGroup || !buttonGroup->exclusive()))
        mPressingChecked = true;
    QToolButton::mousePressEvent(event);
}

void ButtonSlrc::mouseReleaseEvent(QMouseEvent *event)
{
    mPressingChecked = false;
    // A plain button drops its hover look after a click until the mouse moves over it again. This
    // comes before the base handler, which emits clicked().
    if (!isCheckable() && mHovered) {
        mHovered = false;
        update();
    }
    QToolButton::mouseReleaseEvent(event);
}

void ButtonSlrc::nextCheckState()
{
    // Cleared before the toggle, so that code reacting to the new check state sees the real look.
    mPressingChecked = false;
    QToolButton::nextCheckState();
}
