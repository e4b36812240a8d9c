/*
 * Keeps a list of edited objects and the screen they are edited on. setProperties() compares the
 * entries with the first one: on a difference it raises the mixed flag and stops, otherwise it
 * hands the first to the virtual applyValue(), where subclasses fill their controls.
 */
#include "CommonMultiValueWidget.h"

#include "MObject/MObject.h"

CommonMultiValueWidget::CommonMultiValueWidget(QWidget *parent)
    : QWidget(parent)
{
}

void CommonMultiValueWidget::applyValue(QObject *property)
{
    const auto *source = qobject_cast<MObject *>(property);
    if (!source)
        return;
    for (QObject *edited : qAsConst(mProperties)) {
        if (auto *target = qobject_cast<MObject *>(edited))
            target->copyFrom(source);
    }
}

void CommonMultiValueWidget::setMixedValues(bool mixed)
{
    mMixedValues = mixed;
    update();
}

void CommonMultiValueWidget::setProperties(const QList<QObject *> &properties, int screen)
{
    // Stored before applyValue() runs, because subclasses read screen() there to pick the value
    // they show.
    mScreen = screen;
    if (properties != mProperties)
        mProperties = properties;
    setMixedValues(false);
    if (mProperties.isEmpty())
        return;
    QObject *first = mProperties.first();
    const auto *firstObject = qobject_cast<MObject *>(first);
    for (int i = 1; i < mProperties.size(); ++i) {
        const auto *other = qobject_cast<MObject *>(mProperties.at(i));
        if (!firstObject || !firstObject->equals(other)) {
            setMixedValues(true);
            return;
        }
    }
    applyValue(first);
}

void CommonMultiValueWidget::setProperty(QObject *property, int screen)
{
    setProperties({property}, screen);
}
