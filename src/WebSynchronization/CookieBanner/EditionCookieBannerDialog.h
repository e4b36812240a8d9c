#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

class CookieBannerSettings;
class QComboBox;

// Edits position, layout, learn-more link and colours of the cookie banner. The caller's
// settings change only when the dialog is accepted.
class SITELUNE_EXPORT EditionCookieBannerDialog : public Dialog
{
    Q_OBJECT
public:
    EditionCookieBannerDialog(QWidget *parent, CookieBannerSettings *settings);
    ~EditionCookieBannerDialog() override;

public slots:
    void accept() override;

private:
    CookieBannerSettings *mSettings;
    CookieBannerSettings *mCopy;
    QComboBox *mPosition;
    QComboBox *mLayout;
};
