#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPixmap>
#include <QPointer>
#include <QSize>

class QLabel;

// The application's about box: icon, name, version and revision.
class ZARNKIT_EXPORT AboutDialog : public Dialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // The platform's "About %1" with the application's name.
    static QString titleAction();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Kept at twice the shown size so that the icon stays sharp on high-density screens.
    QPixmap mIcon;
    QSize mIconSize;
    int mIconSide = 70;
    // Reserves the icon's place in the layout; the icon itself is painted by the dialog.
    QPointer<QLabel> mIconPlaceholder;
};
