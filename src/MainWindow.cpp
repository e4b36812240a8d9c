#include "MainWindow.h"

#include "CoreApplicationUtils.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(CoreApplicationUtils::applicationGuiName());
    resize(1200, 800);
}
