#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObjectExplorer.h"

#include <QList>

class DataComponentSynchronizable;

// Collects, in visiting order, the components of a walked tree that produce site files.
class SITELUNE_EXPORT DataSynchronizableRetriever : public MObjectExplorer
{
    Q_OBJECT
public:
    DataSynchronizableRetriever();

    void handle(MObject *object) override;
    void handle(Serializable *value) override;

    QList<DataComponentSynchronizable *> components() const { return mComponents; }

private:
    QList<DataComponentSynchronizable *> mComponents;
};
