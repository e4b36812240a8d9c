#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogOkCancel.h"

#include <QPointer>

class WidgetManagement_Url;

// The URL and e-mail address management screen: Back only, its content saving nothing itself.
class SITELUNE_EXPORT FrameManagement_Url : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    FrameManagement_Url(QWidget *parent, const QString &title);

    WidgetManagement_Url *managementWidget() const;

private:
    QPointer<WidgetManagement_Url> mWidget;
};
