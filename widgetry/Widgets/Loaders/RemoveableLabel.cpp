/*
 * Builds a label and a button in a row over a painted rounded background. Both constructors go
 * through init(), which creates the children the other methods rely on. A click on the button
 * leads to onRemove(), which notifies the owner and schedules the deletion.
 */
#include "RemoveableLabel.h"

#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Button/ButtonStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

RemoveableLabel::RemoveableLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    init();
    // Has to follow init(), which creates mLabel.
    setText(text);
}

RemoveableLabel::RemoveableLabel(QWidget *parent)
    : QWidget(parent)
{
    init();
}

void RemoveableLabel::init()
{
    setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);

    mLabel = new QLabel(this);
    layout->addWidget(mLabel);

    mRemoveButton = new Button(this);
    mRemoveButton->setFixedSize(16, 16);
    ButtonStyle style;
    style.mImage = QStringLiteral(":/widgetry/item_view/remove_icon.png");
    style.mColorText = Qt::black;
    style.mColorBg = Qt::transparent;
    mRemoveButton->applyStyle(style);
    mRemoveButton->setIconSize(QSize(10, 10));
    mRemoveButton->setCursor(Qt::PointingHandCursor);
    connect(mRemoveButton, &QAbstractButton::clicked, this, &RemoveableLabel::onRemove);
    layout->addWidget(mRemoveButton);
}

void RemoveableLabel::setText(const QString &text)
{
    mText = text;
    mLabel->setText(text);
}

void RemoveableLabel::setData(const QVariant &data)
{
    mData = data;
}

void RemoveableLabel::setColorBg(const QColor &color)
{
    mColorBg = color;
}

void RemoveableLabel::setColorBorder(const QColor &color)
{
    mColorBorder = color;
}

void RemoveableLabel::onRemove()
{
    if (mRemoved)
        return;
    // Set before the signals, so a slot that calls onRemove() again, or a second click before the
    // deferred deletion, has no effect. Slots must leave the deletion to deleteLater(), because
    // the object is still used after each signal.
    mRemoved = true;
    emit requestRemove(mData);
    emit requestRemove();
    deleteLater();
}

void RemoveableLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(mColorBorder);
    pen.setCosmetic(true);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(mColorBg);
    // The child widgets paint over this background; the layout margins of 3 keep them off the
    // border.
    painter.drawRoundedRect(rect(), 5, 5);
}
