#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QSize>

// Base of the program's own modal dialogs: a Dialog under a class of the program, so that
// the program's dialogs can be told apart from the library's.
class SITELUNE_EXPORT SLDialog : public Dialog
{
    Q_OBJECT
public:
    explicit SLDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The dialog can be neither enlarged nor shrunk.
    void fixSize(const QSize &size);
};
