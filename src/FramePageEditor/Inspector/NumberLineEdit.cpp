/*
 * Ties a validated integer field to a list of int pointers. Typed text arrives through the inner
 * edit's delayed signal, is checked in onLineEditChanged() and ends in onModify(), which stores
 * the number, writes the bound ints and emits the signals; the restore button enters at onModify()
 * directly. setValue() changes only the display and the stored number. The field shows a number, a
 * free text or the undefined mark, tracked by mTextMode and mUndefined, and the event filter swaps
 * these displays as focus comes and goes.
 */
#include "NumberLineEdit.h"

#include "NumberLineEditInternal.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/common/BasicControls/ButtonSlrc.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>

// The validator starts with the range 0 to 0, so setValue() refuses any number but 0 until
// setRange() is called.
NumberLineEdit::NumberLineEdit(QWidget *parent)
    : QWidget(parent)
    , mValidator(new QIntValidator(0, 0, this))
    , mEdit(new NumberLineEditInternal(this))
    , mRestoreButton(new ButtonSlrc(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMaximumSize);
    // 26 pixels hold three digits of the narrow font it was measured with; wider fonts get room
    // for three digits too.
    mStandardEditWidth = qMax(mStandardEditWidth,
                              QFontMetrics(mEdit->font()).horizontalAdvance(QStringLiteral("000")) + 10);
    mEditWidth = mStandardEditWidth;
    mEdit->setFixedWidth(mStandardEditWidth);
    mEdit->setValidator(mValidator);
    layout->addWidget(mEdit);

    const int h = mEdit->sizeHint().height();
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.setIconPath(QStringLiteral(":/BasicControls/line_edit_restore.png"));
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(QStringLiteral("#E1E1E1")));
    // An edit 20 pixels high gets a button of 16 x 20 with an icon of 12 x 12.
    style.fixedSize = QSize(h - 4, h);
    style.iconSize = QSize(h - 8, h - 8);
    mRestoreButton->setStyle(style);
    mRestoreButton->setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum, QSizePolicy::ToolButton));
    mRestoreButton->setToolTip(tr("Restore default value"));
    layout->addWidget(mRestoreButton);

    connect(mEdit, &NumberLineEditInternal::textEdit, this, &NumberLineEdit::onLineEditChanged);
    connect(mRestoreButton, &QAbstractButton::clicked, this, [this]() { onModify(mDefaultValue, false); });
    mEdit->installEventFilter(this);
}

NumberLineEdit::~NumberLineEdit()
{
    // Applied here, while the edit and the bound list still stand; the edit itself reports
    // nothing once it is being destroyed.
    applyPendingInput();
}

void NumberLineEdit::applyPendingInput()
{
    // Focus loss, a new binding and the destructor all come here; only a running timer means that
    // typed text is still unsettled.
    if (!mEdit->hasPendingInput())
        return;
    // Stopped first, or the timer would fire later and apply the same text a second time.
    mEdit->cancelPendingInput();
    onLineEditChanged(mEdit->text());
}

void NumberLineEdit::setRange(int minimum, int maximum, bool fitWidth)
{
    mValidator->setRange(minimum, maximum);
    if (!mHasDefaultValue) {
        mDefaultValue = minimum;
        mHasDefaultValue = true;
    }
    mHasRange = true;
    if (fitWidth) {
        const QFontMetricsF metrics(mEdit->font());
        setEditWidth(static_cast<int>(metrics.horizontalAdvance(QString::number(maximum))) + 8);
    }
}

bool NumberLineEdit::setDefaultValue(int value)
{
    // Before a range is set the validator still holds 0 to 0, so checking against it would refuse
    // nearly every default.
    if (mHasRange && (value < mValidator->bottom() || value > mValidator->top()))
        return false;
    mDefaultValue = value;
    mHasDefaultValue = true;
    return true;
}

bool NumberLineEdit::setValue(int value)
{
    if (value < mValidator->bottom() || value > mValidator->top())
        return false;
    mValue = value;
    mTextMode = false;
    // QLineEdit::setText() does not emit textEdited, so the input timer does not start and the
    // number is not reported back as typed.
    mEdit->setText(QString::number(value));
    mUndefined = false;
    // Passing false keeps the text just set; passing true would clear it.
    mEdit->setUndefined(false);
    setEditWidth(mStandardEditWidth);
    update();
    return true;
}

void NumberLineEdit::bindValue(int *value, ControlSynchronizer *synchronizer)
{
    bindValues(QList<int *>{value}, synchronizer);
}

void NumberLineEdit::bindValues(const QList<int *> &values, ControlSynchronizer *synchronizer)
{
    // A value typed for the previous binding belongs to it.
    applyPendingInput();
    if (values != mValues)
        mValues = values;
    // An empty list leaves the display as it was. Bound values 4, 4, 4 show 4, while 4, 4, 7 show
    // the undefined mark.
    if (!mValues.isEmpty()) {
        const int first = *mValues.first();
        bool same = true;
        for (int *value : qAsConst(mValues))
            same = same && *value == first;
        if (same)
            setValue(first);
        else
            setUndefined(true);
    }
    if (synchronizer)
        synchronizer->connectControl(this);
}

void NumberLineEdit::unbindValues()
{
    // Without this the timer could still fire and emit modified() for a field that is bound to
    // nothing.
    mEdit->cancelPendingInput();
    mValues.clear();
}

void NumberLineEdit::setUndefined(bool undefined)
{
    // mValue keeps the last number; only the mark, the text and the width change.
    mUndefined = undefined;
    if (undefined)
        mEdit->clear();
    setEditWidth(mStandardEditWidth);
    mEdit->setUndefined(undefined);
    mEdit->update();
    update();
}

void NumberLineEdit::showText(const QString &text)
{
    mEdit->setText(text);
    mEdit->setFixedWidth(QFontMetrics(mEdit->font()).horizontalAdvance(text) + 9);
    // Kept because focusing the field clears the edit; on focus loss the text is shown again
    // unless a number was entered.
    mText = text;
    mTextMode = true;
}

void NumberLineEdit::setEditWidth(int width)
{
    mEditWidth = width;
    mEdit->setFixedWidth(width);
}

void NumberLineEdit::setRestoreButtonVisible(bool visible)
{
    mRestoreButton->setVisible(visible);
}

void NumberLineEdit::setBaseColor(const QColor &color)
{
    QPalette palette = mEdit->palette();
    palette.setColor(QPalette::All, QPalette::Base, color);
    mEdit->setPalette(palette);
}

bool NumberLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mEdit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        setEditWidth(mStandardEditWidth);
        // Only the edit loses its mark, to make room for typing. mUndefined stays set, so that
        // focus loss can bring the mark back.
        mEdit->setUndefined(false);
        if (mTextMode)
            mEdit->clear();
        update();
        break;
    case QEvent::FocusOut:
        // What was typed is settled now, before the display is put back.
        applyPendingInput();
        // An accepted number has already cleared mTextMode and mUndefined in onModify(). Whichever
        // is still set here means that no valid number was entered, and its display is restored.
        if (mTextMode)
            showText(mText);
        else if (mEdit->text().isEmpty() && !mUndefined)
            mEdit->setText(QString::number(mValue));
        if (mUndefined) {
            setEditWidth(mStandardEditWidth);
            mEdit->setUndefined(true);
        }
        setBaseColor(Qt::white);
        break;
    case QEvent::KeyPress: {
        // Key releases pass: one stroke, one request.
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true keeps the line edit's own text undo from handling the same stroke.
        if (key->matches(QKeySequence::Undo)) {
            emit GuiSignalHandler::instance()->NumberLineEditWidget_undoRequested();
            return true;
        }
        if (key->matches(QKeySequence::Redo)) {
            emit GuiSignalHandler::instance()->NumberLineEditWidget_redoRequested();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void NumberLineEdit::onLineEditChanged(const QString &text)
{
    setBaseColor(Qt::white);
    QString input = text;
    int position = 0;
    bool converted = false;
    // The validator takes the locale's group separators ("1,000"), which toInt() refuses.
    const int value = mValidator->validate(input, position) == QValidator::Acceptable
        ? mValidator->locale().toInt(input, &converted)
        : 0;
    // With a range of 10 to 500, a typed 7 is not acceptable yet: the field turns pale red, while
    // mValue and the bound ints keep their old number. An emptied field is treated the same way.
    if (!converted) {
        QColor red(Qt::red);
        red.setAlphaF(0.2);
        setBaseColor(red);
        return;
    }
    onModify(value, false);
}

// When muted, the display and mValue change, but the bound ints are not written and no signal is
// sent.
void NumberLineEdit::onModify(int value, bool muted)
{
    mValue = value;
    mTextMode = false;
    mEdit->setText(QString::number(value));
    mUndefined = false;
    mEdit->setUndefined(false);
    setEditWidth(mStandardEditWidth);
    update();
    if (muted)
        return;
    // Written before the signals, so that a slot reading the bound ints already finds the new
    // number.
    for (int *bound : qAsConst(mValues))
        *bound = value;
    emit edited(value);
    emit modified();
}
