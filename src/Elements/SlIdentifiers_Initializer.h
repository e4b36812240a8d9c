#pragma once

#include "src/sitelune_global.h"

#include "DataGenericExplorer.h"

// Gives every element met a new element id.
class SITELUNE_EXPORT SlIdentifiers_Initializer : public DataGenericExplorer
{
    Q_OBJECT
public:
    void handleDataGeneric(DataGeneric *element) override;
};
