/*
 * Dialog for the text and the two optional switches of the .htaccess settings, with its input
 * widgets open to callers.
 */
#pragma once

#include "src/sitelune_global.h"

#include "Htaccess.h"
#include "zarnkit/Dialog/Dialog.h"

class QCheckBox;
class QPlainTextEdit;

// Edits the project's .htaccess options on a copy, written back only when accepted.
class SITELUNE_EXPORT HtaccessEdition : public Dialog
{
    Q_OBJECT
public:
    HtaccessEdition(QWidget *parent, Htaccess *settings);

    QPlainTextEdit *valueEditor() const { return mValueEditor; }
    QCheckBox *ecwidCheckBox() const { return mEcwidCheck; }
    QCheckBox *cacheCheckBox() const { return mCacheCheck; }

public slots:
    void accept() override;

private:
    Htaccess mCopy;
    // Not owned and may be null; otherwise it must live until accept() has written to it.
    Htaccess *mSettings;
    QPlainTextEdit *mValueEditor = nullptr;
    QCheckBox *mEcwidCheck = nullptr;
    QCheckBox *mCacheCheck = nullptr;
};
