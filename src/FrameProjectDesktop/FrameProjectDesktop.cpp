#include "FrameProjectDesktop.h"

#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/MainWindow.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QPainter>
#include <QtMath>

FrameProjectDesktop::FrameProjectDesktop(MainWindow *parent)
    : FrameDialogBaseSL(parent, QString())
{
    setMinimumSize(1200, 800);
    // The dashboard is the way into every other frame: it has no frame tool bar of its own.
    initLayoutFrame();
    mBackground = QPixmap(QStringLiteral(":/desktop/bg.jpg"));
    DrawUtils::setWidgetColorBackground(this, Qt::black);
    // Half transparent, so that the black shows through.
    if (!mBackground.isNull())
        ImageUtils::applyOpacity(mBackground, 0.5);
    mPreview = new Synchronizer(this);
    mPublication = new Synchronizer(this);
    mDesktop = new WidgetProjectDesktop(this, mPreview, mPublication);
    GuiObjectHandler::instance()->setProjectDesktop(mDesktop);
    placeDesktop();
    mDesktop->updateStatistics();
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

void FrameProjectDesktop::reject()
{
    const auto *main = qobject_cast<const MainWindow *>(window());
    const bool terminating = main && main->isClosingOnTermination();
    if (mDesktop && mDesktop->isSynchronizerRunning(!terminating)) {
        if (terminating)
            stopRunsThenCloseWindow();
        return;
    }
    FrameDialogBaseCommon::reject();
}

void FrameProjectDesktop::stopRunsThenCloseWindow()
{
    for (Synchronizer *run : {mPreview.data(), mPublication.data()}) {
        if (!run || !run->isRunning())
            continue;
        SLLOG(LogInfo) << "termination during a run: stopping it";
        // Queued: the worker has left its run once this arrives.
        connect(run, &QThread::finished, this, &FrameProjectDesktop::onRunEndedBeforeClosing,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        run->stopSynchro();
    }
}

void FrameProjectDesktop::onRunEndedBeforeClosing()
{
    if (mDesktop && mDesktop->isSynchronizerRunning(false))
        return;
    for (Synchronizer *run : {mPreview.data(), mPublication.data()}) {
        if (run)
            disconnect(run, &QThread::finished, this, &FrameProjectDesktop::onRunEndedBeforeClosing);
    }
    if (QWidget *main = window())
        main->close();
}

void FrameProjectDesktop::launchPageEditor(const PageEditorStartContext *context)
{
    PageEditorStartContext start;
    if (context)
        start = *context;
    mDesktop->launchPageEditor(&start);
}

void FrameProjectDesktop::openProjectProperties()
{
    mDesktop->openProjectProperties();
}

void FrameProjectDesktop::openPublicationSettings()
{
    mDesktop->openPublicationSettings();
}

void FrameProjectDesktop::openAlbum(const QString &key)
{
    mDesktop->openAlbum(key);
}

void FrameProjectDesktop::launchProjectManager()
{
    mDesktop->launchProjectManager();
}

void FrameProjectDesktop::paintEvent(QPaintEvent *event)
{
    FrameDialogBaseSL::paintEvent(event);
    if (mBackground.isNull() || width() <= 0 || height() <= 0)
        return;
    // The largest part of the picture with the frame's aspect ratio, around its centre.
    QSize part = size().scaled(mBackground.size(), Qt::KeepAspectRatio);
    QRect source(QPoint(0, 0), part);
    source.moveCenter(mBackground.rect().center());
    QPainter painter(this);
    painter.drawPixmap(rect(), mBackground, source);
}

void FrameProjectDesktop::resizeEvent(QResizeEvent *event)
{
    FrameDialogBaseSL::resizeEvent(event);
    placeDesktop();
}

void FrameProjectDesktop::placeDesktop()
{
    if (!mDesktop)
        return;
    const int x = qRound((width() - mDesktop->width()) / 2.0);
    const int y = qRound((height() - mDesktop->height()) / 2.0);
    mDesktop->move(qMax(0, x), qMax(0, y));
}

void FrameProjectDesktop::onFrameRaise()
{
    FrameDialogBaseSL::onFrameRaise();
    // What the frames above changed shows here: sizes, dates and the publication icon.
    if (mDesktop)
        mDesktop->updateStatistics();
}

void FrameProjectDesktop::aboutToClose()
{
    SLLOG(LogInfo) << QStringLiteral("FrameProjectDesktop::aboutToClose()");
}
