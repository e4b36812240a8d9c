#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/DialogGeometry/UserCustomPropertyDialog.h"

#include <QList>

// The splitter sizes of the album manager frame, saved with its geometry.
class SITELUNE_EXPORT UserSettingsFrameGallerManager : public UserCustomPropertyDialog
{
public:
    UserSettingsFrameGallerManager();

    void sync() override;
    void saveGeometry(QWidget *window) override;
    void restoreGeometry(QWidget *window) override;

    QList<int> splitter;
};
