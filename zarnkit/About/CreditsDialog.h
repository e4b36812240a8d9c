#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/TextDialogs/TextDialog.h"

// The credits page delivered with the application.
class ZARNKIT_EXPORT CreditsDialog : public TextDialog
{
    Q_OBJECT
public:
    CreditsDialog(QWidget *parent, const QString &title);

    static QString titleAction();
};
