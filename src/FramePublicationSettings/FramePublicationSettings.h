#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogOkCancel.h"

class MainWidgetPublicationSettings;

// The full-window frame in which the user edits the open project's publication settings.
class SITELUNE_EXPORT FramePublicationSettings : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    FramePublicationSettings(QWidget *parent, const QString &title);

    MainWidgetPublicationSettings *mainWidget() const { return mMainWidget; }

private:
    MainWidgetPublicationSettings *mMainWidget;
};
