#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// The project's options for project import; it holds nothing yet and is written empty.
class SITELUNE_EXPORT ProjectImportationOptions : public MObject
{
    Q_OBJECT
public:
    explicit ProjectImportationOptions(QObject *parent = nullptr);
};
