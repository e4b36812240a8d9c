#pragma once

#include "MObject.h"

// The project's options for project import; it holds nothing yet and is written empty.
class ProjectImportationOptions : public MObject
{
    Q_OBJECT
public:
    explicit ProjectImportationOptions(QObject *parent = nullptr);
};
