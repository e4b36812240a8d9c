#pragma once

#include "src/sitelune_global.h"

#include "AddonWidget.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks for the name of a new text style; a name the project already has keeps it open.
class SITELUNE_EXPORT StyleAddon : public AddonWidget
{
    Q_OBJECT
public:
    explicit StyleAddon(QWidget *parent);

    // The name as typed.
    QString styleName() const;

public slots:
    void onTextEdited(const QString &text);
    void accept() override;

private:
    QLabel *mLabel = nullptr;
    QLineEdit *mName = nullptr;
    QDialogButtonBox *mButtons = nullptr;
};
