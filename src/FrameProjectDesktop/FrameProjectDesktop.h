#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogBaseSL.h"

#include <QPointer>

class MainWindow;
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

private slots:
    void aboutToClose();

private:
    QPointer<Synchronizer> mPreview;
    QPointer<Synchronizer> mPublication;
    QPointer<WidgetProjectDesktop> mDesktop;
};
