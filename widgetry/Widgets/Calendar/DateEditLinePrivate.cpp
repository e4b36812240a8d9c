#include "DateEditLinePrivate.h"

#include "DateEdit.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Button/ButtonStyle.h"

DateEditLinePrivate::DateEditLinePrivate(DateEdit *parent)
    : QLineEdit(parent)
{
    const QMargins margins = textMargins();
    mMarginLeft = margins.left();
    mMarginTop = margins.top();
    mMarginRight = margins.right();
    mMarginBottom = margins.bottom();

    mButton = new Button(this);
    ButtonStyle style;
    style.mImage = QStringLiteral(":/widgetry/calendar/calendar.png");
    style.mColorText = Qt::black;
    style.mColorBg = Qt::transparent;
    mButton->applyStyle(style);
    mButton->setCursor(Qt::PointingHandCursor);
    connect(mButton, &QAbstractButton::clicked, this, &DateEditLinePrivate::buttonClicked);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void DateEditLinePrivate::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    setTextMargins(mMarginLeft, mMarginTop, mMarginRight, mMarginBottom);
    const int h = height();
    const int a = int(h * 0.1);
    const int side = h - 2 * a;
    mButton->setFixedSize(side, side);
    mButton->move(width() - a - side, (h - side) / 2);
}
