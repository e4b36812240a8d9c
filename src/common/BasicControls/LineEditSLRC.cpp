/*
 * Keeps a line edit and a list of caller-owned strings in step. Every text change that emits
 * textChanged is copied into the strings by writeValues(), which also ends the mixed state; typed
 * edits go on to emit modified(). Binding works the other way, loading the text from the strings.
 * The style sheet is rebuilt from the read-only state on show, on focus loss and when that state
 * changes.
 */
#include "LineEditSLRC.h"

#include "ControlStyle.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

LineEditSLRC::LineEditSLRC(QWidget *parent)
    : LineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &LineEditSLRC::onTextChanged);
    connect(this, &QLineEdit::textEdited, this, &LineEditSLRC::onTextEdited);
    updateLook();
}

void LineEditSLRC::setValue(const QString &text)
{
    // Written directly because setText() emits no textChanged when the field already shows this
    // text, and bound strings that differ from it would keep their old values.
    writeValues(text);
    setText(text);
}

void LineEditSLRC::bindValue(QString *value, ControlSynchronizer *synchronizer)
{
    bindValues(value ? QList<QString *>{value} : QList<QString *>(), synchronizer);
}

void LineEditSLRC::bindValues(const QList<QString *> &values, ControlSynchronizer *synchronizer)
{
    if (values != mValues)
        mValues = values;
    // Null entries go first, since the comparison below and writeValues() dereference each
    // pointer. If none remain, the shown text and the mixed mark stay as they were.
    mValues.removeAll(nullptr);
    if (!mValues.isEmpty()) {
        bool allEqual = true;
        for (const QString *value : qAsConst(mValues))
            allEqual = allEqual && *value == *mValues.first();
        // Strings "a" and "a" show "a"; "a" and "b" leave the previous text in place under the
        // mark.
        if (allEqual) {
            // With signals on, loading the text would come back through onTextChanged() as if it
            // were an edit.
            const QSignalBlocker blocker(this);
            setText(*mValues.first());
            mMixedValues = false;
        } else {
            mMixedValues = true;
        }
        update();
    }
    if (synchronizer)
        synchronizer->connectControl(this);
}

void LineEditSLRC::writeValues(const QString &text)
{
    for (QString *value : qAsConst(mValues))
        *value = text;
    if (mMixedValues) {
        mMixedValues = false;
        update();
    }
}

void LineEditSLRC::onTextChanged(const QString &text)
{
    writeValues(text);
}

void LineEditSLRC::onTextEdited(const QString &text)
{
    // Writing here as well ensures the strings hold the new text before modified() goes out,
    // whichever of the two text signals comes first.
    writeValues(text);
    emit modified();
}

void LineEditSLRC::setNormalEchoMode()
{
    setEchoMode(QLineEdit::Normal);
}

void LineEditSLRC::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (event->key() == Qt::Key_Up)
            emit key_Up();
        else
            emit key_Down();
        // Accepted and not handed to the base class, so neither it nor a parent widget acts on the
        // key.
        event->accept();
        return;
    }
    // The signal precedes the line edit's own handling, so a directly connected slot still sees
    // the text from before the undo or redo.
    if (event->matches(QKeySequence::Undo))
        emit undoEmited();
    else if (event->matches(QKeySequence::Redo))
        emit redoEmited();
    LineEdit::keyPressEvent(event);
}

void LineEditSLRC::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isReadOnly()) {
        LineEdit::mouseDoubleClickEvent(event);
        return;
    }
    emit doubleClickedToBeEdited();
    setFocus(Qt::OtherFocusReason);
}

// The bound values differ: the undefined-value mark across the field says so.
void LineEditSLRC::paintEvent(QPaintEvent *event)
{
    LineEdit::paintEvent(event);
    if (!mMixedValues)
        return;
    QPainter painter(this);
    DrawUtils::drawUndefinedRectStraight(&painter, rect(), true);
}

void LineEditSLRC::showEvent(QShowEvent *event)
{
    LineEdit::showEvent(event);
    updateLook();
}

void LineEditSLRC::focusOutEvent(QFocusEvent *event)
{
    LineEdit::focusOutEvent(event);
    updateLook();
}

void LineEditSLRC::changeEvent(QEvent *event)
{
    LineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        updateLook();
}

// A read-only field reads as bold text on the ControlStyle background, without border.
void LineEditSLRC::updateLook()
{
    QString focus = QStringLiteral("QLineEdit:focus { border: 1px solid #4285f4; }");
    QString hover = QStringLiteral("QLineEdit:hover { border: 1px solid #b2b2b2; }");
    QString border = QStringLiteral("border: 1px solid #e5e5e5;");
    QString background = QStringLiteral("background-color:#ffffff;");
    if (isReadOnly()) {
        focus.clear();
        hover.clear();
        border = QStringLiteral("border: 0px solid #e5e5e5;font-weight:bold;");
        background = QStringLiteral("background-color:") + ControlStyle().backgroundColor.name() + QLatin1Char(';');
    }
    const QString sheet = QStringLiteral("QLineEdit { ") + border + background + QStringLiteral(" }") + focus + hover;
    // Setting a style sheet restyles the widget even when it is the same, and this runs on each
    // show and focus loss.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}
