#include "MainWindow.h"

#include "zarncommon/Application/CoreApplicationUtils.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(CoreApplicationUtils::applicationGuiName());
    resize(1200, 800);
}
