/*
 * Passes title and text unchanged to TextDialog, which shows the text as HTML.
 */
#include "ExtraInfoMessageThemeDialog.h"

ExtraInfoMessageThemeDialog::ExtraInfoMessageThemeDialog(QWidget *parent, const QString &title,
                                                         const QString &text)
    : TextDialog(parent, title, text)
{
}
