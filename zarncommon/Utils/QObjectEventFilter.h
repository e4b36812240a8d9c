#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QObject>

#include <functional>

class QEvent;

// An event filter of its parent that runs a stored function.
class ZARNCOMMON_EXPORT QObjectEventFilter : public QObject
{
    Q_OBJECT
public:
    // Answers true to consume the event.
    using Filter = std::function<bool(QObject *watched, QEvent *event)>;

    explicit QObjectEventFilter(QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Filters the object's events with the function for as long as the object lives.
    static QObjectEventFilter *filter(QObject *object, Filter function);
    // Replaces a key press or release typing exactly `from` by a period key typing `to`.
    static Filter inputKeyReplacement(const QString &from, const QString &to);

private:
    Filter mFilter;
};
