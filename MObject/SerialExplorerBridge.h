#pragma once

#include "Serializable/SExplorer.h"

class MObjectExplorer;

// Carries the walk of an MObjectExplorer into a value of the serialization library: every
// object the library's explore pass reaches goes to the explorer.
class SERIALIZABLE_EXPORT SerialExplorerBridge : public SExplorer
{
public:
    SerialExplorerBridge();

    void setExplorer(MObjectExplorer *explorer) { mExplorer = explorer; }
    void handle(Serializable *object) override;

private:
    MObjectExplorer *mExplorer = nullptr;
};
