#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QList>
#include <QVector>
#include <QWidget>

class BorderRadius4ValuesCtrl;
class BorderWidth4ValuesCtrl;
class CheckBoxAccordingPage;
class ColorPickerButton;
class ComponentBorder;

// The border of the selected elements on one screen: widths, corner radii and colour, each
// with its same-on-all-screens box. Edits go straight into the records.
class SITELUNE_EXPORT BorderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BorderWidget(QWidget *parent = nullptr);

    // The caller keeps the borders alive while bound, or binds an empty list first.
    void setBorders(const QList<ComponentBorder *> &borders, int screen);
    void setObjects(const QList<QObject *> &objects, int screen);

    BorderWidth4ValuesCtrl *widthControl() const { return mWidthCtrl; }
    BorderRadius4ValuesCtrl *radiusControl() const { return mRadiusCtrl; }
    ColorPickerButton *colorButton() const { return mColorButton; }
    CheckBoxAccordingPage *widthCheckBox() const { return mWidthCheckBox; }
    CheckBoxAccordingPage *radiusCheckBox() const { return mRadiusCheckBox; }

signals:
    void modified();

private slots:
    void onValuesPropertiesChanged(const QVector<int> &vals);
    void onColorChanged(const QColor &color);
    void onCheckboxRadiusModified();
    void onCheckboxWidthModified();

private:
    void toggleGlobal(bool radius, bool global);

    BorderRadius4ValuesCtrl *mRadiusCtrl = nullptr;
    BorderWidth4ValuesCtrl *mWidthCtrl = nullptr;
    ColorPickerButton *mColorButton = nullptr;
    QList<ComponentBorder *> mBorders;
    CheckBoxAccordingPage *mRadiusCheckBox = nullptr;
    CheckBoxAccordingPage *mWidthCheckBox = nullptr;
    int mScreen = 0;
    // The check boxes are bound to copies of the flags, written back on a toggle.
    QVector<bool> mRadiusGlobal;
    QVector<bool> mWidthGlobal;
};
