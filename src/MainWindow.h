#pragma once

#include "sitelune_global.h"

#include <QMainWindow>

// The program's main window.
class SITELUNE_EXPORT MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};
