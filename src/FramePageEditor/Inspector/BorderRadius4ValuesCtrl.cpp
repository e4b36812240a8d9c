/*
 * Sets the upper limit to 500 before init, because the pop-up copies the limit when it is created.
 */
#include "BorderRadius4ValuesCtrl.h"

#include "BorderRadius4ValuesWidget.h"

BorderRadius4ValuesCtrl::BorderRadius4ValuesCtrl(QWidget *parent)
    : Abstract4ValuesCtrl(parent)
{
    setMaximum(500);
    init();
    setLabel(tr("Radius"));
}

Abstract4ValuesWidget *BorderRadius4ValuesCtrl::createPopup()
{
    return new BorderRadius4ValuesWidget(this);
}
