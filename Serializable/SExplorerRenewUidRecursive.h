#pragma once

#include "SExplorer.h"

// Gives every object it reaches a new uid (objects without uids keep none).
class SERIALIZABLE_EXPORT SExplorerRenewUidRecursive : public SExplorer
{
public:
    void handle(Serializable *object) override;
};
