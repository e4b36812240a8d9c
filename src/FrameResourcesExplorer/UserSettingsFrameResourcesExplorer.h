#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/DialogGeometry/UserCustomPropertyDialog.h"

#include <QList>

class WidgetResourcesExplorer;

// The user's splitter sizes, preview display and icon size of the resources explorer frame
// and of the picker, saved with their geometry.
class SITELUNE_EXPORT UserSettingsFrameResourcesExplorer : public UserCustomPropertyDialog
{
public:
    // Smaller stored icon sizes come back as this one.
    static constexpr int MinIconSize = 80;

    UserSettingsFrameResourcesExplorer();

    void sync() override;
    void saveGeometry(QWidget *window) override;
    void restoreGeometry(QWidget *window) override;

    QList<int> splitter;
    int typeDisplay = 0;
    int iconSize = -1;

private:
    static WidgetResourcesExplorer *explorerOf(QWidget *window);
};
