#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"

// A reference to a page included in another (the key is the included page's key).
class SITELUNE_EXPORT EntityPageInclusion : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityPageInclusion(QObject *parent = nullptr);
};
