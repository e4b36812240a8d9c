#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObjectExplorer.h"

class DataGeneric;

// Visitor of a data tree that hands every page element it meets to handleDataGeneric().
class SITELUNE_EXPORT DataGenericExplorer : public MObjectExplorer
{
    Q_OBJECT
public:
    void handle(MObject *object) override;
    void handle(Serializable *value) override;
    virtual void handleDataGeneric(DataGeneric *element);
};
