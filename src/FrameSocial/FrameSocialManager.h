#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogOkCancel.h"

#include <QPointer>

class WidgetSocialManager;

// The full-window frame of the site's contact e-mail and social bar.
class SITELUNE_EXPORT FrameSocialManager : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    FrameSocialManager(QWidget *parent, const QString &title);

    WidgetSocialManager *socialWidget() const { return mWidget; }

private:
    QPointer<WidgetSocialManager> mWidget;
};
