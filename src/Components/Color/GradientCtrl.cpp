/*
 * Edits one gradient record through two colour buttons, a check box and a gradient editor.
 * setGradient binds all of them to the same record, and a change in any of them is passed on as
 * the single signal modified. With the gradient switched off, only the first colour and the check
 * box remain on show.
 */
#include "GradientCtrl.h"

#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/Gradient/GradiantEditorWidget.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using BasicControls::CheckBox;

GradientCtrl::GradientCtrl(QWidget *parent, bool transparencyAllowed)
    : QWidget(parent)
    , mOwnGradient(new GradientProperties(this))
    , mGradient(mOwnGradient)
    , mEnabled(new CheckBox(tr("Gradient enabled"), this))
    , mColor1(new ColorPickerButton(this, transparencyAllowed))
    , mColor2(new ColorPickerButton(this, transparencyAllowed))
    , mEditor(new GradiantEditorWidget(this))
{
    setFixedHeight(110);
    mColor1->setFixedSize(40, 40);
    mColor2->setFixedSize(40, 40);
    mEditor->setFixedSize(60, 60);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    auto *colors = new QVBoxLayout;
    colors->setContentsMargins(0, 0, 0, 0);
    colors->setAlignment(Qt::AlignTop);
    colors->addWidget(mColor1);
    colors->addWidget(mColor2);
    auto *gradient = new QVBoxLayout;
    gradient->setContentsMargins(0, 0, 0, 0);
    gradient->setAlignment(Qt::AlignTop);
    gradient->addWidget(mEnabled);
    gradient->addWidget(mEditor);
    layout->addLayout(colors);
    layout->addLayout(gradient);

    for (ColorPickerButton *button : {mColor1, mColor2}) {
        connect(button, &ColorPickerButton::modified, this, &GradientCtrl::modified);
        // The editor draws from the same record but is not told of a button's change otherwise, so
        // it is asked to update its colours.
        connect(button, &ColorPickerButton::modified, mEditor, &GradiantEditorWidget::updateColors);
    }
    connect(mEnabled, &CheckBox::modified, this, &GradientCtrl::modified);
    connect(mEnabled, &CheckBox::toggled, this, &GradientCtrl::onGradientEnabled);
    connect(mEditor, &GradiantEditorWidget::modified, this, &GradientCtrl::modified);
    setGradient(mOwnGradient);
}

void GradientCtrl::setGradient(GradientProperties *gradient)
{
    // Null selects the control's own record, so mGradient is always valid once the constructor has
    // run.
    mGradient = gradient ? gradient : mOwnGradient;
    mEnabled->bindValue(mGradient->hasGradientValue());
    mColor1->synchronizeProperty(*mGradient->color1Value());
    mColor2->synchronizeProperty(*mGradient->color2Value());
    mEditor->setGradient(mGradient);
    // Called directly because toggled stays silent when the new record has the same flag as the
    // previous one.
    onGradientEnabled(mGradient->hasGradient());
}

void GradientCtrl::onGradientEnabled(bool)
{
    // Reads the flag from the bound record and ignores the argument, so both callers follow the
    // same source. The first colour button is left alone, as it also serves the plain colour.
    const bool on = mGradient->hasGradient();
    mEditor->setVisible(on);
    mColor2->setVisible(on);
}
