#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>

// Folders of the resources delivered with the program, under its data folder.
class SITELUNE_EXPORT AppBundledResourceMgr : public QObject
{
    Q_OBJECT
public:
    enum Kind { PageTemplates = 3 };

    // The one object, created before main() without a parent.
    static AppBundledResourceMgr *instance();

    // Ends with "/"; empty for an unknown kind.
    QString path(int kind) const;

private:
    AppBundledResourceMgr() = default;
    friend struct AppBundledResourceMgrHolder;
};
