#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogBaseSL.h"

#include <QPixmap>
#include <QPointer>

#include <functional>

class MainWindow;
class PageEditorStartContext;
class Synchronizer;
class WidgetProjectDesktop;

// The bottom frame of the main window for the whole run: the project's dashboard. It owns the
// two generation workers of the program, the preview one first, and registers its dashboard
// with GuiObjectHandler so that the rest of the program reaches it.
class SITELUNE_EXPORT FrameProjectDesktop : public FrameDialogBaseSL
{
    Q_OBJECT
public:
    explicit FrameProjectDesktop(MainWindow *parent);

    Synchronizer *previewSynchronizer() const;
    Synchronizer *publicationSynchronizer() const;
    WidgetProjectDesktop *desktopWidget() const;

    // Stops each running worker as its Stop button does and calls ended once all have ended;
    // false, without a call, when none runs.
    bool stopRunsThen(std::function<void()> ended);
    // A worker whose thread still runs: one that did not return when asked to stop.
    bool hasRunningWorker() const;

public slots:
    void launchPageEditor(const PageEditorStartContext *context = nullptr);
    void openProjectProperties();
    void openPublicationSettings();
    // The album manager, on that album.
    void openAlbum(const QString &key);
    void launchProjectManager();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onFrameRaise() override;

private slots:
    void aboutToClose();
    void onRunEnded();

private:
    void placeDesktop();

    QPixmap mBackground;
    QPointer<Synchronizer> mPreview;
    QPointer<Synchronizer> mPublication;
    QPointer<WidgetProjectDesktop> mDesktop;
    std::function<void()> mRunsEnded;
};
