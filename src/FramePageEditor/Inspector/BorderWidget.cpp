/*
 * Shows what a list of borders has in common on one screen and writes each edit into all of them.
 * setBorders compares the borders with the first one, loads each control or marks it undefined,
 * and rebinds the two check boxes. Later edits come back through the slots, which use mBorders and
 * mScreen from that call and finish with one modified signal. The check boxes decide whether
 * widths and radii go to the global or the per-screen values.
 */
#include "BorderWidget.h"

#include "BorderRadius4ValuesCtrl.h"
#include "BorderWidth4ValuesCtrl.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/widgetsCommon/CheckBoxAccordingPage.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"

#include <QLayout>
#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

// The box gets pointers into the vector's own storage, which hold only until the vector grows or
// detaches. The flags must therefore be complete before this is called.
void bindFlags(CheckBoxAccordingPage *box, QVector<bool> &flags)
{
    QList<bool *> pointers;
    for (bool &flag : flags)
        pointers << &flag;
    box->bindValues(pointers);
}

} // namespace

BorderWidget::BorderWidget(QWidget *parent)
    : QWidget(parent)
    , mRadiusCtrl(new BorderRadius4ValuesCtrl(this))
    , mWidthCtrl(new BorderWidth4ValuesCtrl(this))
    , mColorButton(new ColorPickerButton(this, true, QColor()))
    , mRadiusCheckBox(new CheckBoxAccordingPage(this))
    , mWidthCheckBox(new CheckBoxAccordingPage(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mWidthCtrl);
    layout->addWidget(mRadiusCtrl);
    mWidthCtrl->bottomLayout()->addWidget(mWidthCheckBox);
    mWidthCtrl->valueRowLayout()->addWidget(mColorButton);
    mRadiusCtrl->bottomLayout()->addWidget(mRadiusCheckBox);
    // The check box's height is fixed; its size hint is a plain check box's.
    const int h = mWidthCheckBox->minimumHeight();
    // Two thirds as wide as high, rounded down: h of 20 gives 14 by 22.
    mColorButton->setFixedSize((2 * h + 4) / 3, h + 2);

    connect(mRadiusCtrl, &Abstract4ValuesCtrl::valuesPropertiesChanged, this, &BorderWidget::onValuesPropertiesChanged);
    connect(mWidthCtrl, &Abstract4ValuesCtrl::valuesPropertiesChanged, this, &BorderWidget::onValuesPropertiesChanged);
    connect(mColorButton, &ColorPickerButton::colorSelected, this, &BorderWidget::onColorChanged);
    connect(mRadiusCheckBox, &CheckBox::modified, this, &BorderWidget::onCheckboxRadiusModified);
    connect(mWidthCheckBox, &CheckBox::modified, this, &BorderWidget::onCheckboxWidthModified);
}

void BorderWidget::setObjects(const QList<QObject *> &objects, int screen)
{
    QList<ComponentBorder *> borders;
    for (QObject *object : objects) {
        // Null entries and objects of other classes fail the cast and are left out.
        if (auto *border = qobject_cast<ComponentBorder *>(object))
            borders << border;
    }
    setBorders(borders, screen);
}

void BorderWidget::setBorders(const QList<ComponentBorder *> &borders, int screen)
{
    mScreen = screen;
    // Clears the state left by an earlier mixed selection. With an empty list the controls get no
    // new values, and later edits loop over no borders.
    mRadiusCtrl->setUndefined(false);
    mWidthCtrl->setUndefined(false);
    if (borders != mBorders)
        mBorders = borders;
    if (!borders.isEmpty()) {
        const ComponentBorder *first = borders.first();
        bool sameWidths = true;
        bool sameColors = true;
        bool sameRadii = true;
        // For two borders with widths 1,1,1,1 and 2,2,2,2 but the same colour, the width control
        // turns undefined while the colour is shown.
        for (const ComponentBorder *border : borders) {
            sameWidths = sameWidths && border->widthValues(screen) == first->widthValues(screen);
            sameColors = sameColors && border->color() == first->color();
            sameRadii = sameRadii && border->radiusValues(screen) == first->radiusValues(screen);
        }
        if (sameWidths)
            mWidthCtrl->setValues(first->widthValues(screen));
        else
            mWidthCtrl->setUndefined(true);
        if (sameColors) {
            mColorButton->setUndefined(false);
            mColorButton->setColor(first->color());
        } else {
            mColorButton->setUndefined(true);
        }
        if (sameRadii)
            mRadiusCtrl->setValues(first->radiusValues(screen));
        else
            mRadiusCtrl->setUndefined(true);
    }
    // The flags are copied afresh and bound again at every call, since refilling may move the
    // storage the boxes were given.
    mRadiusGlobal.clear();
    mWidthGlobal.clear();
    for (ComponentBorder *border : borders) {
        mRadiusGlobal << border->radius()->isGlobal();
        mWidthGlobal << border->width()->isGlobal();
    }
    bindFlags(mRadiusCheckBox, mRadiusGlobal);
    bindFlags(mWidthCheckBox, mWidthGlobal);
}

void BorderWidget::onValuesPropertiesChanged(const QVector<int> &vals)
{
    // sender() tells the two controls apart, so this slot depends on being called through their
    // signals; anything but the radius control counts as width.
    const bool radius = sender() == mRadiusCtrl;
    CheckBoxAccordingPage *box = radius ? mRadiusCheckBox : mWidthCheckBox;
    const bool allGlobal = box->isChecked() && !box->isMixedValues();
    for (ComponentBorder *border : qAsConst(mBorders)) {
        // A mixed box writes each record where it reads: its global or its screen vector.
        if (allGlobal)
            radius ? border->setGlobalRadiusValues(vals) : border->setGlobalWidthValues(vals);
        else
            radius ? border->setRadiusValues(mScreen, vals) : border->setWidthValues(mScreen, vals);
    }
    emit modified();
}

void BorderWidget::onColorChanged(const QColor &color)
{
    for (ComponentBorder *border : qAsConst(mBorders))
        border->setColor(color);
    // The borders now share one colour, so the mark of a mixed selection has to go.
    mColorButton->setUndefined(false);
    emit modified();
}

// Every border gets the same flag, so a mixed selection becomes uniform. The current screen is
// passed on only when switching to global; switching back takes no screen.
void BorderWidget::toggleGlobal(bool radius, bool global)
{
    for (ComponentBorder *border : qAsConst(mBorders)) {
        IntPropertyAccordingScreen *property = radius ? border->radius() : border->width();
        property->setGlobal(global);
        if (global)
            property->useScreenAsGlobal(mScreen);
        else
            property->spreadGlobal();
    }
    emit modified();
}

void BorderWidget::onCheckboxRadiusModified()
{
    toggleGlobal(true, mRadiusCheckBox->isChecked());
}

void BorderWidget::onCheckboxWidthModified()
{
    toggleGlobal(false, mWidthCheckBox->isChecked());
}
