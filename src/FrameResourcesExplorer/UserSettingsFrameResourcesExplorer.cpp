/*
 * Carries splitter sizes, display type and icon size between an explorer widget and the stored
 * settings. saveGeometry() copies them from the widget into the fields, restoreGeometry() copies
 * them back, and sync() ties the fields to named entries of the context.
 */
#include "UserSettingsFrameResourcesExplorer.h"

#include "FrameResourcesExplorer.h"
#include "ResourcesDialogExplorer.h"
#include "WidgetResourcesExplorer.h"
#include "Serializable/SContext.h"
#include "platform/log/Log.h"

#include <QSplitter>

UserSettingsFrameResourcesExplorer::UserSettingsFrameResourcesExplorer() = default;

void UserSettingsFrameResourcesExplorer::sync()
{
    // The strings name the stored entries, so renaming one loses the value saved under it.
    context()->sync(QStringLiteral("splitter"), splitter);
    context()->sync(QStringLiteral("type_display"), typeDisplay);
    context()->sync(QStringLiteral("icon_size"), iconSize);
}

WidgetResourcesExplorer *UserSettingsFrameResourcesExplorer::explorerOf(QWidget *window)
{
    // qobject_cast gives null for another class and for a null window, so both end in the null
    // result.
    if (auto *frame = qobject_cast<FrameResourcesExplorer *>(window))
        return frame->explorer();
    if (auto *dialog = qobject_cast<ResourcesDialogExplorer *>(window))
        return dialog->explorer();
    return nullptr;
}

void UserSettingsFrameResourcesExplorer::saveGeometry(QWidget *window)
{
    WidgetResourcesExplorer *explorer = explorerOf(window);
    if (!explorer) {
        SLLOG(LogProgrammingError) << "UserSettingsFrameResourcesExplorer::saveGeometry";
        return;
    }
    splitter = explorer->splitter()->sizes();
    typeDisplay = explorer->previewDisplay();
    iconSize = explorer->previewIconSize();
}

void UserSettingsFrameResourcesExplorer::restoreGeometry(QWidget *window)
{
    WidgetResourcesExplorer *explorer = explorerOf(window);
    if (!explorer) {
        SLLOG(LogProgrammingError) << "UserSettingsFrameResourcesExplorer::restoreGeometry";
        return;
    }
    // Empty until sizes have been saved; the splitter then keeps the sizes it has.
    if (!splitter.isEmpty())
        explorer->splitter()->setSizes(splitter);
    explorer->setPreviewDisplay(typeDisplay);
    // The initial -1 becomes 80, while a stored 120 stays 120.
    explorer->setPreviewIconSize(qMax(iconSize, MinIconSize));
}
