#pragma once

#include "zarnkit/zarnkit_global.h"

#include "TextDialog.h"

// The change log of the installed version.
class ZARNKIT_EXPORT ChangeLogDialog : public TextDialog
{
    Q_OBJECT
public:
    ChangeLogDialog(QWidget *parent, const QString &title);

    // The Help menu's label of the action, also the dialog's title.
    static QString titleAction();
    // The installed version's change log, or a sentence saying that it cannot be shown.
    static QString installedChangelog();
};
