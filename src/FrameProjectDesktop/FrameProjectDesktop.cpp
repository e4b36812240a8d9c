/*
 * Shows the project's dashboard centred over a dimmed picture, forwards commands to it and stops
 * the two generation threads on request. For that, stopRunsThen() keeps a callback and asks the
 * running threads to stop; onRunEnded() is then queued by each finished() signal and makes the
 * call when none runs any more.
 */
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

#include <utility>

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
    // Both workers exist before the dashboard, which receives them in its constructor.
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

// The connections are queued, so onRunEnded() comes from the event loop after this function has
// returned and finds mRunsEnded set. Being unique, they do not double when this is called again.
bool FrameProjectDesktop::stopRunsThen(std::function<void()> ended)
{
    bool stopping = false;
    for (Synchronizer *run : {mPreview.data(), mPublication.data()}) {
        if (!run)
            continue;
        // Connected before the test of its state: a run that ends in between still calls back.
        connect(run, &QThread::finished, this, &FrameProjectDesktop::onRunEnded,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        if (!run->isRunning())
            continue;
        SLLOG(LogInfo) << "stopping a run before the program ends";
        run->stopSynchro();
        stopping = true;
    }
    // With nothing to stop the callback is dropped: the direct call below then only undoes the
    // connections, and the false returned tells the caller to go on by itself.
    mRunsEnded = stopping ? std::move(ended) : std::function<void()>();
    if (!stopping)
        onRunEnded();
    return stopping;
}

bool FrameProjectDesktop::hasRunningWorker() const
{
    return mDesktop && mDesktop->isSynchronizerRunning(false);
}

// The short wait lets the thread that sent finished() really end, so that it no longer counts as
// running in the test below.
void FrameProjectDesktop::onRunEnded()
{
    // finished() comes from the worker's last steps: its thread is about to end.
    if (auto *run = qobject_cast<QThread *>(sender()))
        run->wait(1000);
    // With two runs stopping, the first to end returns here and the second does the rest.
    if (hasRunningWorker())
        return;
    for (Synchronizer *run : {mPreview.data(), mPublication.data()}) {
        if (run)
            disconnect(run, &QThread::finished, this, &FrameProjectDesktop::onRunEnded);
    }
    // The member is emptied before the call, so that the callback runs once and may itself call
    // stopRunsThen() again.
    if (const std::function<void()> ended = std::exchange(mRunsEnded, {}))
        ended();
}

// The dashboard gets a local copy, or a default context when none is given.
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
    // For a frame of 1200 x 800 and a picture of 1920 x 1200, part is 1800 x 1200 and about 60
    // pixels are left out on each side.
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

// Called again at each resize, which can come before the dashboard exists. A dashboard 1000 wide
// stands at 100 in a frame of 1200; in one of 800 it would be at -100 and is held at 0, so that
// its top left corner stays visible.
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
