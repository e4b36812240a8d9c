/*
 * Places the help bubble anew each time the mouse enters, from the label's current screen
 * position, so it follows a moved window.
 */
#include "FormLabel.h"

#include "BubbleWidget.h"
#include "zarncommon/Drawing/WidgetUtils.h"

FormLabel::FormLabel(const QString &text, const QString &helpText, QWidget *parent)
    : QLabel(text, parent)
    , mBubble(new BubbleWidget(this, helpText, QColor(Qt::white).darker(120), QColor(QStringLiteral("#666")), 15))
{
}

void FormLabel::enterEvent(QEvent *event)
{
    QLabel::enterEvent(event);
    // The size must be settled before move() uses it: a label 100 wide at x 200 with a bubble 60
    // wide puts the bubble at 220.
    mBubble->adjustSize();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    mBubble->move(topLeft.x() + width() / 2 - mBubble->width() / 2,
                  topLeft.y() - mBubble->height());
    WidgetUtils::showAnimated(mBubble, 200);
}

void FormLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    WidgetUtils::hideAnimated(mBubble, 200);
}
