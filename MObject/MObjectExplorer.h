#pragma once

#include "MObjectContext.h"

class MObject;
class Serializable;

// Base of the visitors of a model tree: an explore-mode context that is told about every
// nested object, list item and value of the serialization library the walk meets, depth
// first, an object before what it holds. The walk starts with the starting object's
// sync(explorer); the starting object itself is not handed to handle().
class SERIALIZABLE_EXPORT MObjectExplorer : public MObjectContext
{
    Q_OBJECT
public:
    MObjectExplorer();
    ~MObjectExplorer() override;

    virtual void handle(MObject *object) = 0;
    virtual void handle(Serializable *value) = 0;
};
