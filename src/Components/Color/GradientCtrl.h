#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

namespace BasicControls {
class CheckBox;
}
class ColorPickerButton;
class GradiantEditorWidget;
class GradientProperties;

// The colour-and-gradient control of the colour zone: two colour buttons, the "Gradient
// enabled" check box and the gradient editor, all bound to one gradient record.
class SITELUNE_EXPORT GradientCtrl : public QWidget
{
    Q_OBJECT
public:
    GradientCtrl(QWidget *parent, bool transparencyAllowed);

    void setGradient(GradientProperties *gradient);

    BasicControls::CheckBox *gradientCheckBox() const { return mEnabled; }
    ColorPickerButton *firstColorButton() const { return mColor1; }
    ColorPickerButton *secondColorButton() const { return mColor2; }
    GradiantEditorWidget *editor() const { return mEditor; }

signals:
    void modified();

protected slots:
    void onGradientEnabled(bool b);

private:
    // Until bound, a record of its own.
    GradientProperties *mOwnGradient;
    GradientProperties *mGradient;
    BasicControls::CheckBox *mEnabled;
    ColorPickerButton *mColor1;
    ColorPickerButton *mColor2;
    GradiantEditorWidget *mEditor;
};
