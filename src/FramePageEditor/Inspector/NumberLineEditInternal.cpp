/*
 * Delays the report of typed text with a single-shot timer and emits textEdit() with whatever the
 * field holds at the timeout. The owner can ask whether a report is waiting, or stop it.
 */
#include "NumberLineEditInternal.h"

#include "NumberLineEdit.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QPainter>
#include <QTimer>

NumberLineEditInternal::NumberLineEditInternal(NumberLineEdit *parent)
    : QLineEdit(parent)
    , mInputTimer(new QTimer(this))
{
    mInputTimer->setSingleShot(true);
    mInputTimer->setInterval(250);
    connect(mInputTimer, &QTimer::timeout, this, &NumberLineEditInternal::onInputTimerTimeout);
    // Starting a running timer restarts it: keys at 0, 100 and 200 ms give one report, at about
    // 450 ms.
    connect(this, &QLineEdit::textEdited, mInputTimer, qOverload<>(&QTimer::start));
}

void NumberLineEditInternal::setUndefined(bool undefined)
{
    if (undefined)
        clear();
    mUndefined = undefined;
}

bool NumberLineEditInternal::hasPendingInput() const
{
    return mInputTimer->isActive();
}

void NumberLineEditInternal::cancelPendingInput()
{
    mInputTimer->stop();
}

void NumberLineEditInternal::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!mUndefined)
        return;
    QPainter painter(this);
    DrawUtils::drawUndefinedRectStraight(&painter, rect(), true);
}

void NumberLineEditInternal::onInputTimerTimeout()
{
    emit textEdit(text());
}
