#pragma once

#include "src/sitelune_global.h"

#include "DataGenericExplorer.h"

// Gives every component met a new unique object id.
class SITELUNE_EXPORT SlCompUnid_Initializer : public DataGenericExplorer
{
    Q_OBJECT
public:
    void handleDataGeneric(DataGeneric *element) override;
};
