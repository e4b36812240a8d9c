#pragma once

#include "EntityRef.h"

// A reference to a page included in another (the key is the included page's key).
class EntityPageInclusion : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityPageInclusion(QObject *parent = nullptr);
};
