#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// One category of a template folder's categories file; it carries nothing of its own.
class SITELUNE_EXPORT CategoryDirExplorer : public MObject
{
    Q_OBJECT
public:
    explicit CategoryDirExplorer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
};
