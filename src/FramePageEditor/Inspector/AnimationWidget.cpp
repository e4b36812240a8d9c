#include "AnimationWidget.h"

#include "src/Elements/BasicProperties/AnimationProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

AnimationWidget::AnimationWidget(QWidget *parent)
    : QWidget(parent)
    , mEnabled(new QCheckBox(tr("Animation at loading"), this))
    , mEffect(new QComboBox(this))
{
    mEffect->addItems(effectNames());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mEnabled);
    layout->addWidget(mEffect);
    connect(mEnabled, &QCheckBox::toggled, this, &AnimationWidget::onEdited);
    connect(mEffect, QOverload<int>::of(&QComboBox::activated), this, &AnimationWidget::onEdited);
    setAnimationProperty(nullptr);
}

void AnimationWidget::setAnimationProperty(AnimationProperty *property)
{
    mProperty = property;
    const QSignalBlocker blockCheck(mEnabled);
    const QSignalBlocker blockEffect(mEffect);
    setEnabled(property != nullptr);
    mEnabled->setChecked(property && property->isEnabled());
    const int index = property ? mEffect->findText(property->name()) : -1;
    if (property && index < 0)
        mEffect->addItem(property->name());
    mEffect->setCurrentIndex(property ? mEffect->findText(property->name()) : 0);
    mEffect->setEnabled(mEnabled->isChecked());
}

QStringList AnimationWidget::effectNames()
{
    return {QStringLiteral("fadeIn"),     QStringLiteral("fadeInUp"),   QStringLiteral("fadeInDown"),
            QStringLiteral("fadeInLeft"), QStringLiteral("fadeInRight"), QStringLiteral("zoomIn"),
            QStringLiteral("bounceIn"),   QStringLiteral("flipInX"),    QStringLiteral("slideInUp")};
}

void AnimationWidget::onEdited()
{
    mEffect->setEnabled(mEnabled->isChecked());
    if (!mProperty)
        return;
    mProperty->setEnabled(mEnabled->isChecked());
    mProperty->setName(mEffect->currentText());
    emit valueChanged();
    emit modified();
}
