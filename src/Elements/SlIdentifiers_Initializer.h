#pragma once

#include "DataGenericExplorer.h"

// Gives every element met a new element id.
class SlIdentifiers_Initializer : public DataGenericExplorer
{
    Q_OBJECT
public:
    void handleDataGeneric(DataGeneric *element) override;
};
