#pragma once

#include "FrameDialogOkCancel.h"

class MainWidgetPublicationSettings;

// The full-window frame in which the user edits the open project's publication settings.
class FramePublicationSettings : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    FramePublicationSettings(QWidget *parent, const QString &title);

    MainWidgetPublicationSettings *mainWidget() const { return mMainWidget; }

private:
    MainWidgetPublicationSettings *mMainWidget;
};
