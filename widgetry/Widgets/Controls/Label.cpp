/*
 * Wraps its text, fits its minimum height to each new width and reports mouse releases while
 * clickable.
 */
#include "Label.h"

#include "zarncommon/Drawing/DrawUtils.h"

#include <QMouseEvent>
#include <QResizeEvent>

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

void Label::setClickable(bool clickable)
{
    mClickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Label::setTextColor(const QColor &color)
{
    DrawUtils::setWidgetColorText(this, color);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    // Sent before the base handler runs, so a connected slot must not delete the label directly.
    if (mClickable)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void Label::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!wordWrap())
        return;
    // A wrapped text never gets squeezed below the height it needs at this width.
    setMinimumHeight(0);
    // QLabel's answer is never below its current minimum, hence the reset to 0 first; otherwise
    // the label could not shrink again.
    setMinimumHeight(qMax(0, heightForWidth(width())));
}
