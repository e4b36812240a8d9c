#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogBaseSL.h"

#include <QPixmap>
#include <QPointer>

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

public slots:
    // Closing the dashboard is refused while a worker runs, with a box; on the main window's
    // termination the workers are stopped instead, and the window closes once they have ended.
    void reject() override;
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
    void onRunEndedBeforeClosing();

private:
    void placeDesktop();
    void stopRunsThenCloseWindow();

    QPixmap mBackground;
    QPointer<Synchronizer> mPreview;
    QPointer<Synchronizer> mPublication;
    QPointer<WidgetProjectDesktop> mDesktop;
};
