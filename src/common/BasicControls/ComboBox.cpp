/*
 * Ties the chosen item's user-role data to bound ints and strings. Binding goes from value to
 * item: showBoundValue() selects the matching item silently, or sets the mixed mark when the
 * values differ. Choosing goes from item to value: writeItem() turns the data into text and
 * writeText() stores it in both lists. While the mark is set, paintEvent() hides the current item.
 */
#include "ComboBox.h"

#include "src/Shell/Frames/ControlSynchronizer.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

namespace {

template<typename T>
bool allEqual(const QList<T *> &values)
{
    if (values.isEmpty())
        return false;
    for (const T *value : values) {
        if (!(*value == *values.first()))
            return false;
    }
    return true;
}

} // namespace

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // A user's pick that changes the index raises both signals: the values are written twice,
    // modified() is sent once. setCurrentIndex() from code raises only the second, so it writes
    // the values without modified().
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &ComboBox::onComboBoxChanged);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ComboBox::onCurrentIndexChanged);
    installEventFilter(this);
}

void ComboBox::setMixedValues(bool mixed)
{
    mMixedValues = mixed;
    update();
}

void ComboBox::bindIntValue(int *value, ControlSynchronizer *synchronizer)
{
    bindIntValues(value ? QList<int *>{value} : QList<int *>(), synchronizer);
}

void ComboBox::bindStringValue(QString *value, ControlSynchronizer *synchronizer)
{
    bindStringValues(value ? QList<QString *>{value} : QList<QString *>(), synchronizer);
}

void ComboBox::bindIntValues(const QList<int *> &values, ControlSynchronizer *synchronizer)
{
    if (values != mInts)
        mInts = values;
    mInts.removeAll(nullptr);
    // With no usable pointer, the shown item and the mixed mark stay as they were.
    if (!mInts.isEmpty())
        showBoundValue(*mInts.first());
    if (synchronizer)
        synchronizer->connectControl(this);
}

void ComboBox::bindStringValues(const QList<QString *> &values, ControlSynchronizer *synchronizer)
{
    if (values != mStrings)
        mStrings = values;
    mStrings.removeAll(nullptr);
    if (!mStrings.isEmpty())
        showBoundValue(*mStrings.first());
    if (synchronizer)
        synchronizer->connectControl(this);
}

bool ComboBox::valuesAllEqual() const
{
    // Bound ints decide alone; the strings are compared only when no int is bound.
    return mInts.isEmpty() ? allEqual(mStrings) : allEqual(mInts);
}

void ComboBox::showBoundValue(const QVariant &value)
{
    if (valuesAllEqual()) {
        const int index = findData(value, Qt::UserRole, Qt::MatchExactly);
        // A value that no item carries keeps the current item on show, and the bound value is left
        // alone.
        if (index >= 0) {
            // Without the blocker the index change would run writeItem() in the middle of binding.
            const QSignalBlocker blocker(this);
            setCurrentIndex(index);
        }
        mMixedValues = false;
    } else {
        mMixedValues = true;
    }
    update();
}

void ComboBox::onComboBoxChanged(int index)
{
    // The item picked may be the one already current (shown under the mixed mark, or not
    // matching a bound value): no index change wrote it.
    writeItem(index);
    emit modified();
}

void ComboBox::onCurrentIndexChanged(int index)
{
    writeItem(index);
}

void ComboBox::writeItem(int index)
{
    // Index -1 and data of other types write nothing, though the mark is still cleared. An int
    // travels as text so that both lists can take it: 7 is stored as "7" in the strings and 7 in
    // the ints.
    const QVariant data = itemData(index, Qt::UserRole);
    if (data.type() == QVariant::String)
        writeText(data.toString());
    else if (data.type() == QVariant::Int)
        writeText(QString::number(data.toInt()));
    mMixedValues = false;
    update();
}

void ComboBox::writeText(const QString &text)
{
    for (QString *value : qAsConst(mStrings))
        *value = text;
    const int number = text.toInt(); // 0 when the text is not a number
    for (int *value : qAsConst(mInts))
        *value = number;
}

// Depends on the constructor installing the box as its own filter: the wheel is caught here before
// QComboBox can step the choice.
bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Wheel) {
        // Ignored and filtered: the application passes the wheel on to the enclosing view.
        event->ignore();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::paintEvent(QPaintEvent *event)
{
    if (!mMixedValues) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is asked for the frame alone and no label is drawn, so that no single item looks
    // chosen under the mark.
    option.currentText.clear();
    option.currentIcon = QIcon();
    option.subControls = QStyle::SC_ComboBoxFrame;
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    DrawUtils::drawUndefinedRectStraight(&painter, rect(), true);
}

// QWidget's default handles a double click as another press, which a combo box answers with its
// popup. Here the second click of a quick pair does nothing.
void ComboBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
}
