/*
 * Filters its own events, so a wheel event is turned away before QSpinBox can step the value.
 */
#include "SpinBox.h"

#include <QEvent>

SpinBox::SpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // Accepts focus by Tab and click but not by wheel, which QSpinBox's default policy would
    // allow.
    setFocusPolicy(Qt::StrongFocus);
    installEventFilter(this);
}

bool SpinBox::eventFilter(QObject *watched, QEvent *event)
{
    // An ignored, filtered wheel event travels on to the parent widgets.
    if (event->type() == QEvent::Wheel && qobject_cast<QAbstractSpinBox *>(watched)) {
        event->ignore();
        return true;
    }
    return QSpinBox::eventFilter(watched, event);
}

void SpinBox::setValueMuted(int value)
{
    const bool wasBlocked = blockSignals(true);
    setValue(value);
    blockSignals(wasBlocked);
}
