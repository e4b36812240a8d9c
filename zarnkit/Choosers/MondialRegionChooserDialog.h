#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QStringList>

namespace Ui {
class MondialRegionChooserDialog;
}

// Lets the user tick world regions.
class ZARNKIT_EXPORT MondialRegionChooserDialog : public Dialog
{
    Q_OBJECT
public:
    // The given region codes start ticked.
    MondialRegionChooserDialog(QWidget *parent, const QStringList &codes);
    ~MondialRegionChooserDialog() override;

    // The ticked region codes, in list order.
    QStringList selectedCodes() const;

private:
    Ui::MondialRegionChooserDialog *ui = nullptr;
};
