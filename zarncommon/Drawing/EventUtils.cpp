/*
 * Recognises delete key presses, so Shift+Backspace counts only where the platform binds it.
 */
#include "EventUtils.h"

#include <QKeyEvent>
#include <QKeySequence>

bool EventUtils::match_KeyDelete(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Delete))
        return true;
    return event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier;
}
