#include "FrameProjectDesktop.h"

#include "platform/log/Log.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/MainWindow.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"

#include <QLayout>

FrameProjectDesktop::FrameProjectDesktop(MainWindow *parent)
    : FrameDialogBaseSL(parent, QString())
{
    setMinimumSize(1200, 800);
    // The dashboard is the way into every other frame: it has no frame tool bar of its own.
    initLayoutFrame();
    mPreview = new Synchronizer(this);
    mPublication = new Synchronizer(this);
    mDesktop = new WidgetProjectDesktop(this, mPreview, mPublication);
    layout()->addWidget(mDesktop);
    GuiObjectHandler::instance()->setProjectDesktop(mDesktop);
    connect(this, &FrameDialogBaseCommon::isAboutToClose, this, &FrameProjectDesktop::aboutToClose);
    setFocusProxy(mDesktop);
}

Synchronizer *FrameProjectDesktop::previewSynchronizer() const
{
    return mPreview;
}

Synchronizer *FrameProjectDesktop::publicationSynchronizer() const
{
    return mPublication;
}

WidgetProjectDesktop *FrameProjectDesktop::desktopWidget() const
{
    return mDesktop;
}

void FrameProjectDesktop::aboutToClose()
{
    SLLOG(LogInfo) << QStringLiteral("FrameProjectDesktop::aboutToClose()");
}
