/*
 * Stores the code beside the displayed label, because the label is made for reading and the
 * toolbar compares codes.
 */
#include "LocalizerButton.h"

#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"

LocalizerButton::LocalizerButton(QWidget *parent)
    : ButtonSlrc(parent)
{
    setCheckable(true);
}

void LocalizerButton::setLanguage(const QString &code)
{
    mLanguage = code;
    setText(LocalizationHelpers::labelLanguage(code, false));
}
