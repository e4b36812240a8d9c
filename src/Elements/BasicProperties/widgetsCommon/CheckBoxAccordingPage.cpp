#include "CheckBoxAccordingPage.h"

CheckBoxAccordingPage::CheckBoxAccordingPage(QWidget *parent)
    : CheckBox(parent)
{
    setToolTip(tr("If checked, the property will be same on all screens"));
    setFixedHeight(30);
}
