#pragma once

#include "src/sitelune_global.h"

#include "DataGeneric.h"

class DataRow;

// Base of what a row holds: blocs and row breaks.
class SITELUNE_EXPORT DataRowElement : public DataGeneric
{
    Q_OBJECT
public:
    explicit DataRowElement(QObject *parent = nullptr);

    DataRow *parentRow() const;
};
