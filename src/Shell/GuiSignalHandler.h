#pragma once

#include "src/sitelune_global.h"

#include <QObject>

// Application-wide relay signals through which widgets of different parts react to each
// other without knowing each other.
class SITELUNE_EXPORT GuiSignalHandler : public QObject
{
    Q_OBJECT
public:
    // Created on first use with the application object as parent.
    static GuiSignalHandler *instance();

signals:
    void Inspector_bootstrapPropertiesChanged();
    void undoRedoOperationDone();
    void ScreenWidget_screenConfigurationChanged();
    // The published marker of the project was written or removed.
    void websitePublishTokenChanged();

private:
    explicit GuiSignalHandler(QObject *parent);
};
