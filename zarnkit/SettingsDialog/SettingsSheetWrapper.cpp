/*
 * Lets the scroll area resize its sheet to the visible space.
 */
#include "SettingsSheetWrapper.h"

SettingsSheetWrapper::SettingsSheetWrapper(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
}
