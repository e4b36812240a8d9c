#pragma once

#include "DataContainer_nr.h"
#include "DataGeneric.h"
#include "MObjectContainer.h"

class DataComponent;
class DataRow;
class DataRowCommon;

// A container of the grid: its screen-independent part and its rows.
class DataContainer : public DataGeneric
{
    Q_OBJECT
public:
    explicit DataContainer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    ItemGeneric *buildItem() override;
    void updateChildrenParent(bool recursive) override;
    BootstrapVisibilityProperties *visibilityProperties() override;
    DataGeneric_nr *dataNr() const override;

    DataContainer_nr *containerData() const { return mDataNr; }

    // Appends a new, default row.
    DataRow *addRow();
    QList<DataRowCommon *> rows() const;
    MObjectBasicContainer &rowList() { return mRows; }
    // Each row followed by its row elements, depth first.
    QList<DataGeneric *> allElements() const;
    QList<DataComponent *> components() const;

private:
    DataContainer_nr *mDataNr;
    MObjectContainer<DataRowCommon> mRows;
};
