#include "WidgetManagement_Url.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QVBoxLayout>

WidgetManagement_Url::WidgetManagement_Url(QWidget *parent)
    : QWidget(parent)
    , mSynchronizer(new ControlSynchronizer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 20);
    mSynchronizer->setTopWidget(this);
}
