/*
 * Hands the events of a parent object to a stored function, which may swallow them or let them
 * through; the ready-made key function swallows one event and posts another in its place.
 */
#include "QObjectEventFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

QObjectEventFilter::QObjectEventFilter(QObject *parent)
    : QObject(parent)
{
    if (parent)
        parent->installEventFilter(this);
}

bool QObjectEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The constructor installs the filter before a function is stored, and calling an empty
    // std::function throws, so until then events pass.
    if (!mFilter)
        return false;
    return mFilter(watched, event);
}

QObjectEventFilter *QObjectEventFilter::filter(QObject *object, Filter function)
{
    auto *eventFilter = new QObjectEventFilter(object);
    eventFilter->mFilter = std::move(function);
    return eventFilter;
}

QObjectEventFilter::Filter QObjectEventFilter::inputKeyReplacement(const QString &from, const QString &to)
{
    // The replacement passes through this same filter: equal texts would repost forever.
    if (from == to)
        return [](QObject *, QEvent *) { return false; };
    return [from, to](QObject *watched, QEvent *event) {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->text() != from)
            return false;
        // postEvent takes ownership, so the event must come from the heap.
        QCoreApplication::postEvent(watched, new QKeyEvent(keyEvent->type(), Qt::Key_Period,
                                                           keyEvent->modifiers(), to, false, 1));
        event->accept();
        return true;
    };
}
