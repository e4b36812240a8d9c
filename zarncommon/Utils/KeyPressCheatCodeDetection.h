#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

// Watches the keys typed in its parent and signals when they spell the key (case ignored).
class ZARNCOMMON_EXPORT KeyPressCheatCodeDetection : public QObject
{
    Q_OBJECT
public:
    explicit KeyPressCheatCodeDetection(QObject *parent);

    // Connects a detector of the key typed in widget to the receiver's member (a SLOT()).
    static void setCheatCode(QWidget *widget, const QString &key, const QObject *receiver,
                             const char *member);

    // Never consumes the event.
    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void keyDetected();

protected:
    void keyPressEvent(QKeyEvent *event);

private:
    QString key() const;
    void setKey(const QString &key);

    QString mKey;
    int mProgress = 0;
};
