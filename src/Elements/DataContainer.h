#pragma once

#include "src/sitelune_global.h"

#include "DataContainer_nr.h"
#include "DataGeneric.h"
#include "MObject/MObjectContainer.h"

class DataComponent;
class DataRow;
class DataRowCommon;
class IndentedTextWriter;
class Project;
class SynchronizationContext;

// A container of the grid: its screen-independent part and its rows.
class SITELUNE_EXPORT DataContainer : public DataGeneric
{
    Q_OBJECT
public:
    explicit DataContainer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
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

    // Writes the container's grid and CSS into the page being generated. The container of a
    // sub-container bloc writes only its CSS and rows: its bloc writes the divs.
    void writeHtml(SynchronizationContext *context, IndentedTextWriter *writer, bool inBlocContainer = false);
    // "sl-container-" + element id, or "sl-sub-container-" + element id.
    QString htmlId(bool inBlocContainer) const;
    // Reference pixel width of a DataContainer or an ItemContainer on a screen.
    static int widthReferenceBootstrap_generic(const QObject *container, Project *project, int screen);

private:
    DataContainer_nr *mDataNr;
    MObjectContainer<DataRowCommon> mRows;
};
