/*
 * Remembers how one window was left and puts it back, by way of an entry in a settings file that
 * other windows use too. Enabling sets the watched window, the suffix and the optional data
 * object, and must come before restoring or saving, which otherwise return at once. Both
 * directions find their entry by the same key, so class name and suffix must not change between
 * runs. The window is held by guarded pointers and is not owned, while the file object and the
 * data object are deleted here.
 */
#include "DialogGeometryManager.h"

#include "DialogGeometryFile.h"
#include "platform/log/Log.h"
#include "UserCustomPropertyDialog.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarnkit/Dialog/Dialog.h"

#include <QDialog>
#include <QScreen>
#include <QSplitter>

DialogGeometryManager::DialogGeometryManager() = default;

DialogGeometryManager::~DialogGeometryManager()
{
    delete mFile;
    delete mData;
}

void DialogGeometryManager::enableAutoSaveGeometry(Dialog *dialog, const QString &suffix)
{
    // Passing the dialog twice fills both pointers: one gives access to the main splitter, the
    // other to the plain widget geometry.
    enable(dialog, dialog, nullptr, suffix);
}

void DialogGeometryManager::enableAutoSaveGeometry(Dialog *dialog, UserCustomPropertyDialog *data,
                                                   const QString &suffix)
{
    enable(dialog, dialog, data, suffix);
}

void DialogGeometryManager::enableAutoSaveGeometry(QWidget *widget, UserCustomPropertyDialog *data,
                                                   const QString &suffix)
{
    enable(nullptr, widget, data, suffix);
}

void DialogGeometryManager::enable(Dialog *dialog, QWidget *widget, UserCustomPropertyDialog *data,
                                   const QString &suffix)
{
    mDialog = dialog;
    mWidget = widget;
    mSuffix = suffix;
    // Enabling again with the same data object keeps it; a different one, or null, first deletes
    // the object held before.
    if (data != mData) {
        delete mData;
        mData = data;
    }
    delete mFile;
    mFile = new DialogGeometryFile;
    // A first run has no file yet: no entries.
    mFile->read(filepath());
}

bool DialogGeometryManager::isEnabled() const
{
    return window() != nullptr;
}

QWidget *DialogGeometryManager::window() const
{
    // The guarded pointers turn null when the window is destroyed, so callers get null instead of
    // a dangling pointer.
    if (mWidget)
        return mWidget.data();
    return mDialog.data();
}

QString DialogGeometryManager::key() const
{
    const QWidget *const watched = window();
    if (!watched)
        return QString();
    // The class name is that of the real derived class, so two windows of one class share an entry
    // unless their suffixes differ. With an empty suffix, a LogFileViewerDialog is stored as
    // "LogFileViewerDialog".
    return QString::fromLatin1(watched->metaObject()->className()) + mSuffix;
}

QString DialogGeometryManager::filepath()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("dialog_geometry.xml");
}

void DialogGeometryManager::restoreGeometry()
{
    QWidget *const watched = window();
    if (!watched || !mFile)
        return;
    DialogGeometryFileEntry entry;
    // Without an entry a Dialog takes its first size, and the data object applies the values it
    // was created with.
    if (!mFile->get(key(), entry)) {
        if (auto *dialog = qobject_cast<Dialog *>(watched))
            dialog->resize(dialog->firstSize());
        if (mData)
            mData->restoreGeometry(watched);
        return;
    }
    if (mDialog && !entry.splitter().isEmpty()) {
        if (QSplitter *splitter = mDialog->mainSplitterForGeometrySaving())
            splitter->setSizes(entry.splitter());
    }
    if (mWidget) {
        mWidget->restoreGeometry(entry.geometry());
        fixPositionAfterRestore(mWidget);
    }
    if (entry.data().isEmpty())
        return;
    if (!mData) {
        SLLOG(LogProgrammingError) << QStringLiteral("(mData==0)") << entry.data();
        return;
    }
    // Text that does not parse leaves the object's values as they were.
    mData->fromString(entry.data());
    mData->restoreGeometry(watched);
}

void DialogGeometryManager::saveGeometry()
{
    QWidget *const watched = window();
    if (!watched)
        return;
    if (!mFile)
        mFile = new DialogGeometryFile;
    // Entries saved by other windows since this one was enabled are kept.
    mFile->read(filepath());

    DialogGeometryFileEntry entry;
    if (mDialog) {
        entry.setGeometry(mDialog->saveGeometry());
        if (QSplitter *splitter = mDialog->mainSplitterForGeometrySaving())
            entry.setSplitter(splitter->sizes());
    }
    if (mWidget)
        entry.setGeometry(mWidget->saveGeometry());
    if (mData) {
        mData->saveGeometry(watched);
        // Returning on a failed write happens before the entry is set or the file saved, so the
        // new geometry is dropped as well.
        bool written = false;
        const QString data = mData->toString(QString(), &written);
        // The file keeps the window's earlier entry rather than one without its data.
        if (!written)
            return;
        entry.setData(data);
    }
    mFile->set(key(), entry);

    // The library's save creates the folders and replaces the file whole, or leaves it.
    QString err;
    if (!mFile->save(filepath(), &err))
        SLLOG(LogFailure) << QStringLiteral("cannot save") << filepath() << err;
}

void DialogGeometryManager::fixPositionAfterRestore(QWidget *window)
{
    if (!qobject_cast<QDialog *>(window))
        return;
    QWidget *const parent = window->parentWidget();
    // A child dialog is fitted to its parent's screen, even if it was last closed on another one.
    const QScreen *const screen = WidgetUtils::widgetScreen(parent ? parent : window);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    QRect rect = window->geometry();
    // The strict test also fails for a rectangle touching the screen's edge; the steps below then
    // leave it unchanged if it fits.
    if (area.contains(rect, true))
        return;
    // Shrinking comes first, so that moving the right or bottom edge in cannot push the left or
    // top edge out. On a screen spanning 0 to 1919, a 400 wide window at left 1800 has its right
    // edge at 2199 and is moved to left 1520.
    if (rect.width() > area.width())
        rect.setWidth(area.width());
    if (rect.height() > area.height())
        rect.setHeight(area.height());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    window->setGeometry(rect);
    // setGeometry places the area inside the frame, while move places the frame itself, so this
    // keeps the title bar of a window at the top edge on the screen.
    window->move(rect.topLeft());
}
