#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

class QComboBox;

// Asks for the interface language at the first launch.
class ZARNKIT_EXPORT AppLanguageInitializerDialog : public Dialog
{
    Q_OBJECT
public:
    explicit AppLanguageInitializerDialog(QWidget *parent = nullptr);

    // True at once unless this is the first launch; otherwise runs the dialog and is true
    // when it was accepted (the question comes again next time after a cancel).
    static bool displayLanguageDialog(QWidget *parent);

public slots:
    // Switches the interface to the chosen language and remembers it when that worked.
    void accept() override;

private:
    QComboBox *mComboLanguage = nullptr;
    QString mSelectedLang;
};
