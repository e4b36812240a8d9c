/*
 * Declares the frame around the project's options form, which is held by a QPointer:
 * propertiesWidget() returns null once the form is destroyed.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogOkCancel.h"

#include <QPointer>

class WidgetProjectProperties;

// The full-window frame of the project's site-wide options.
class SITELUNE_EXPORT FrameProjectProperties : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    FrameProjectProperties(QWidget *parent, const QString &title);

    WidgetProjectProperties *propertiesWidget() const { return mWidget; }

private:
    QPointer<WidgetProjectProperties> mWidget;
};
