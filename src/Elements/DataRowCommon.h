#pragma once

#include "src/sitelune_global.h"

#include "DataGeneric.h"

class DataContainer;
class SynchronizationContext;
class IndentedTextWriter;

// Base of the rows of a container: rows of blocs and spacer rows.
class SITELUNE_EXPORT DataRowCommon : public DataGeneric
{
    Q_OBJECT
public:
    explicit DataRowCommon(QObject *parent = nullptr);

    // Writes the row into the page being generated.
    virtual void writeHtml(SynchronizationContext *context, IndentedTextWriter *writer);
    // Every element below the row, depth first.
    virtual QList<DataGeneric *> rowElements() const;

    DataContainer *parentContainer() const;
};
