/*
 * Recognises a typed sequence through an event filter on the parent. eventFilter() hands over the
 * parent's key presses, and keyPressEvent() counts the matched characters in mProgress until the
 * key is complete.
 */
#include "KeyPressCheatCodeDetection.h"

#include <QKeyEvent>
#include <QWidget>

KeyPressCheatCodeDetection::KeyPressCheatCodeDetection(QObject *parent)
    : QObject(parent)
{
    if (parent)
        parent->installEventFilter(this);
}

void KeyPressCheatCodeDetection::setCheatCode(QWidget *widget, const QString &key,
                                              const QObject *receiver, const char *member)
{
    // The widget owns the detector, which therefore goes away with it.
    auto *detector = new KeyPressCheatCodeDetection(widget);
    detector->setKey(key);
    connect(detector, SIGNAL(keyDetected()), receiver, member);
}

bool KeyPressCheatCodeDetection::eventFilter(QObject *object, QEvent *event)
{
    if (object == parent() && event->type() == QEvent::KeyPress)
        keyPressEvent(static_cast<QKeyEvent *>(event));
    return false;
}

void KeyPressCheatCodeDetection::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Presses without exactly one character, such as Shift alone, keep the progress. The empty key
    // is excluded because at() below needs a valid index.
    if (text.length() != 1 || mKey.isEmpty())
        return;
    if (text.at(0).toCaseFolded() != mKey.at(mProgress).toCaseFolded()) {
        mProgress = 0;
        return;
    }
    ++mProgress;
    if (mProgress == mKey.length()) {
        // Reset before the signal, so that a slot finds the detector ready for a new sequence.
        mProgress = 0;
        emit keyDetected();
    }
}

QString KeyPressCheatCodeDetection::key() const
{
    return mKey;
}

void KeyPressCheatCodeDetection::setKey(const QString &key)
{
    mKey = key;
    mProgress = 0;
}
