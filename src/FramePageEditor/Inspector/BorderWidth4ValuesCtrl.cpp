/*
 * Sets up a four-value control for border widths, capped at 200, whose pop-up is a
 * BorderWidth4ValuesWidget.
 */
#include "BorderWidth4ValuesCtrl.h"

#include "BorderWidth4ValuesWidget.h"

BorderWidth4ValuesCtrl::BorderWidth4ValuesCtrl(QWidget *parent)
    : Abstract4ValuesCtrl(parent)
{
    setMaximum(200);
    init();
    setLabel(tr("Width"));
}

Abstract4ValuesWidget *BorderWidth4ValuesCtrl::createPopup()
{
    return new BorderWidth4ValuesWidget(this);
}
