/*
 * Carries the splitter sizes between the album manager frame and the stored settings.
 * saveGeometry() copies them from the live splitter, sync() passes them through the context, and
 * restoreGeometry() puts them back.
 */
#include "UserSettingsFrameGallerManager.h"

#include "FrameGalleryManager.h"
#include "GalleryManagerWidget.h"
#include "Serializable/SContext.h"
#include "platform/log/Log.h"

#include <QSplitter>

UserSettingsFrameGallerManager::UserSettingsFrameGallerManager() = default;

void UserSettingsFrameGallerManager::sync()
{
    context()->sync(QStringLiteral("splitter"), splitter);
}

void UserSettingsFrameGallerManager::saveGeometry(QWidget *window)
{
    // Another kind of window, or a frame without its manager, is logged and leaves the stored
    // sizes as they were.
    auto *frame = qobject_cast<FrameGalleryManager *>(window);
    if (!frame || !frame->manager()) {
        SLLOG(LogProgrammingError) << "saveGeometry";
        return;
    }
    splitter = frame->manager()->splitter()->sizes();
}

void UserSettingsFrameGallerManager::restoreGeometry(QWidget *window)
{
    auto *frame = qobject_cast<FrameGalleryManager *>(window);
    if (!frame || !frame->manager()) {
        SLLOG(LogProgrammingError) << "restoreGeometry";
        return;
    }
    // An empty list means no sizes are held, so the splitter keeps its current layout.
    if (!splitter.isEmpty())
        frame->manager()->splitter()->setSizes(splitter);
}
