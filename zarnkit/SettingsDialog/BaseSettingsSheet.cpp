/*
 * Supplies the defaults a settings page inherits: an identifier generated per sheet, a save that
 * succeeds, no menu information, and label styles derived from the font the sheet had at
 * construction.
 */
#include "BaseSettingsSheet.h"

#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QLabel>

BaseSettingsSheet::BaseSettingsSheet(const QString &title)
    : QWidget(nullptr)
    , mUuid(HTMLUtils::generateUUID())
    , mSheetTitle(title)
    , mBaseFont(font())
{
}

BaseSettingsSheet::~BaseSettingsSheet() = default;

bool BaseSettingsSheet::validAndSave(SettingsSheetValidationStatus *status)
{
    Q_UNUSED(status)
    return true;
}

bool BaseSettingsSheet::checkInformationSettings(SettingsSheetCheckInfos *infos)
{
    Q_UNUSED(infos)
    return false;
}

void BaseSettingsSheet::stylizeTitle(QLabel *label)
{
    QFont titleFont = mBaseFont;
    titleFont.setBold(true);
    label->setFont(titleFont);
    label->setContentsMargins(0, 10, 0, 0);
}

void BaseSettingsSheet::stylizeDescription(QLabel *label)
{
    label->setWordWrap(true);
    QFont descriptionFont = mBaseFont;
    // A font sized in pixels reports -1 here and is left alone; otherwise 9.75 points, for
    // example, becomes 10.
    if (descriptionFont.pointSizeF() > 0)
        descriptionFont.setPointSize(qRound(descriptionFont.pointSizeF()));
    label->setFont(descriptionFont);
    QColor color = label->palette().color(QPalette::Text);
    color.setAlphaF(0.6);
    DrawUtils::setWidgetColorText(label, color);
    // Adds to the present margin, so styling the same label twice widens it by 10.
    label->setMargin(label->margin() + 5);
}
