#pragma once

#include "DataGenericExplorer.h"

// Gives every component met a new unique object id.
class SlCompUnid_Initializer : public DataGenericExplorer
{
    Q_OBJECT
public:
    void handleDataGeneric(DataGeneric *element) override;
};
