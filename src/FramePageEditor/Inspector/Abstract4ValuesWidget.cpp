/*
 * Lays out four number fields around a drawn rectangle and reports them as one vector. createEdits
 * asks the subclass for each position through editPosition, which can build on innerRect and
 * cornerStart, so size and margins must be final before it runs. An edit in one field sends the
 * values of all four, in index order, through changed.
 */
#include "Abstract4ValuesWidget.h"

#include "NumberLineEdit.h"

#include <QPainter>

Abstract4ValuesWidget::Abstract4ValuesWidget(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setFocusPolicy(Qt::ClickFocus);
}

void Abstract4ValuesWidget::createEdits()
{
    setFixedSize(mPopupSize);
    for (int index = 0; index < 4; ++index) {
        auto *field = new NumberLineEdit(this);
        field->setRange(0, 100, false);
        field->setRestoreButtonVisible(false);
        field->setEditWidth(25);
        field->adjustSize();
        field->move(editPosition(field, index));
        connect(field, &NumberLineEdit::edited, this, &Abstract4ValuesWidget::onValueChanged);
        mEdits << field;
    }
}

void Abstract4ValuesWidget::setRange(int minimum, int maximum)
{
    for (NumberLineEdit *field : qAsConst(mEdits))
        field->setRange(minimum, maximum, false);
}

void Abstract4ValuesWidget::setValues(const QVector<int> &values)
{
    // The shorter of the two lists sets the end: with two values, the last two fields keep their
    // old numbers.
    for (int index = 0; index < mEdits.size() && index < values.size(); ++index)
        mEdits.at(index)->setValue(values.at(index));
}

QRect Abstract4ValuesWidget::innerRect() const
{
    // The default margins of 30 and 20 in a 160 by 100 pop-up leave 100 by 60.
    return rect().adjusted(mFrameMargins.width(), mFrameMargins.height(), -mFrameMargins.width(),
                           -mFrameMargins.height());
}

QPoint Abstract4ValuesWidget::cornerStart(NumberLineEdit *field) const
{
    const QRect inner = innerRect();
    const QSize hint = field->sizeHint();
    // With a 30 by 20 hint and an inner origin of 35,25 the field starts at 20,15, so its middle
    // lies on the corner.
    return QPoint(inner.x() - hint.width() / 2, inner.y() - hint.height() / 2);
}

void Abstract4ValuesWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(innerRect());
}

void Abstract4ValuesWidget::onValueChanged()
{
    QVector<int> values;
    for (NumberLineEdit *field : qAsConst(mEdits))
        values << field->value();
    emit changed(values);
}
