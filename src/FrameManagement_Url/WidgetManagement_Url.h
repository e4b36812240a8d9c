#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

class ControlSynchronizer;

// The content of the URL and e-mail address management screen; its synchronizer tells the
// frame about every change.
class SITELUNE_EXPORT WidgetManagement_Url : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetManagement_Url(QWidget *parent = nullptr);

    ControlSynchronizer *controlSynchronizer() const { return mSynchronizer; }

private:
    ControlSynchronizer *mSynchronizer;
};
