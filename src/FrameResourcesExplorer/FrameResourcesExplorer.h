#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogBaseSL.h"

#include <QPointer>

class WidgetResourcesExplorer;

// The full-window explorer of the project's images (kind 0) or other files (kind 1), where
// they are imported, organised, replaced and deleted.
class SITELUNE_EXPORT FrameResourcesExplorer : public FrameDialogBaseSL
{
    Q_OBJECT
public:
    FrameResourcesExplorer(QWidget *parent, int kind, const QString &title);

    WidgetResourcesExplorer *explorer() const;

public slots:
    // Closes only when no import runs or the user agrees to stop it.
    void accept() override;

private:
    QPointer<WidgetResourcesExplorer> mExplorer;
};
