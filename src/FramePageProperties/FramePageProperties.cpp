#include "FramePageProperties.h"

#include "src/Core/Page/Page.h"

#include <QVBoxLayout>

FramePageProperties::FramePageProperties(QWidget *parent, Page *page, const QString &title)
    : DialogBase(parent)
    , mPage(page)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    addDialogBox_OkCancel(layout);
}
