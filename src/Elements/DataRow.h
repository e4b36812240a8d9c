#pragma once

#include "src/sitelune_global.h"

#include "DataRow_nr.h"
#include "DataRowCommon.h"
#include "MObject/MObjectContainer.h"

class DataRowElement;

// A row of blocs, sub-container blocs and row breaks.
class SITELUNE_EXPORT DataRow : public DataRowCommon
{
    Q_OBJECT
public:
    explicit DataRow(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    void updateChildrenParent(bool recursive) override;
    BootstrapVisibilityProperties *visibilityProperties() override;
    DataGeneric_nr *dataNr() const override;
    QList<DataGeneric *> rowElements() const override;
    void writeHtml(SynchronizationContext *context, IndentedTextWriter *writer) override;
    // Stacked on screens up to the container's cascading, failing that the row's own.
    virtual bool isCascadedOnScreen(int screen) const;

    DataRow_nr *rowData() const { return mDataNr; }
    QList<DataRowElement *> elements() const;
    MObjectBasicContainer &elementList() { return mElements; }

    // Negative margins on the row and paddings on its blocs, per screen.
    void writeCSSRulesForRowsHorizontalSpacing(SynchronizationContext *context);
    // The largest spacing between blocs that leaves the narrowest bloc 20 px on the screen.
    int horizontalMarginMax(int screen);
    static double marginHorizontalMax(double width, const QList<int> &weights);

private:
    DataRow_nr *mDataNr;
    MObjectContainer<DataRowElement> mElements;
};
