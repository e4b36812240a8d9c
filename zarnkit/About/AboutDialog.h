#pragma once

#include "zarnkit_global.h"

#include "Dialog.h"

// The application's about box: icon, name, version and revision.
class ZARNKIT_EXPORT AboutDialog : public Dialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // The platform's "About %1" with the application's name.
    static QString titleAction();
};
