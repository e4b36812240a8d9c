#include "ButtonSlrc.h"

#include <QPainter>
#include <QPixmap>

namespace {
const int Padding = 6;
const int IconTextGap = 4;
}

ButtonSlrc::ButtonSlrc(QWidget *parent, const QString &text, const QString &iconPath)
    : QToolButton(parent)
    , mIconPath(iconPath)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void ButtonSlrc::setStyle(const ButtonSlrcStyle &style)
{
    mStyle = style;
    if (style.fixedSize.isValid())
        setFixedSize(style.fixedSize);
    setIconSize(style.iconSize);
    QFont buttonFont = font();
    buttonFont.setPixelSize(style.fontPixelSize);
    setFont(buttonFont);
    updateGeometry();
    update();
}

void ButtonSlrc::setIconPath(const QString &path)
{
    mIconPath = path;
    updateGeometry();
    update();
}

int ButtonSlrc::paintState() const
{
    if (!isEnabled())
        return ButtonSlrcStyle::Disabled;
    const bool down = isDown() || isChecked();
    if (down && mHovered && isCheckable())
        return ButtonSlrcStyle::CheckedHover;
    if (down)
        return ButtonSlrcStyle::Checked;
    if (mHovered)
        return ButtonSlrcStyle::Hover;
    return ButtonSlrcStyle::Normal;
}

QString ButtonSlrc::currentIconPath() const
{
    const QString styled = mStyle.iconPath(paintState());
    return styled.isEmpty() ? mIconPath : styled;
}

QSize ButtonSlrc::sizeHint() const
{
    if (mStyle.fixedSize.isValid())
        return mStyle.fixedSize;
    const bool hasIcon = !currentIconPath().isEmpty();
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    int width = 2 * Padding + textWidth;
    int height = fontMetrics().height();
    if (hasIcon) {
        width += iconSize().width() + (textWidth > 0 ? IconTextGap : 0);
        height = qMax(height, iconSize().height());
    }
    return QSize(width, height + 2 * Padding);
}

void ButtonSlrc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int state = paintState();
    const QColor background = mStyle.backgroundColor(state);
    if (background.isValid())
        painter.fillRect(rect(), background);

    const QRect inner = rect().adjusted(Padding, 0, -Padding, 0);
    const QPixmap icon(currentIconPath());
    const bool textShown = !text().isEmpty();
    int textLeft = inner.left();
    if (!icon.isNull()) {
        const QSize size = icon.size().scaled(iconSize(), Qt::KeepAspectRatio);
        QRect iconRect(QPoint(0, 0), size);
        if (textShown) {
            iconRect.moveTopLeft(QPoint(inner.left(), inner.center().y() - size.height() / 2));
            textLeft = iconRect.right() + 1 + IconTextGap;
        } else {
            iconRect.moveCenter(rect().center());
        }
        painter.drawPixmap(iconRect, icon);
    }
    if (!textShown)
        return;
    const QColor textColor = mStyle.textColor(state);
    painter.setPen(textColor.isValid() ? textColor : palette().color(QPalette::ButtonText));
    painter.setFont(font());
    const QRect textRect(textLeft, inner.top(), inner.right() - textLeft + 1, inner.height());
    const Qt::Alignment align = icon.isNull() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    painter.drawText(textRect, align, text());
}

void ButtonSlrc::enterEvent(QEvent *event)
{
    mHovered = true;
    update();
    QToolButton::enterEvent(event);
}

void ButtonSlrc::leaveEvent(QEvent *event)
{
    mHovered = false;
    update();
    QToolButton::leaveEvent(event);
}
