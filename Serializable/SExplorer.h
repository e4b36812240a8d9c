#pragma once

#include "SContext.h"

// The context of explore passes: visits an object and every object nested in it.
class SERIALIZABLE_EXPORT SExplorer : public SContext
{
public:
    SExplorer();
    ~SExplorer() override;

    void explore(Serializable *object);
};
