#pragma once

#include "zarnkit/zarnkit_global.h"

#include "TextDialog.h"

// The extra information of a thematic filter of the web-message translation tool.
class ZARNKIT_EXPORT ExtraInfoMessageThemeDialog : public TextDialog
{
    Q_OBJECT
public:
    ExtraInfoMessageThemeDialog(QWidget *parent, const QString &title, const QString &text);
};
