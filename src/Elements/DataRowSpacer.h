/*
 * Declares the row that only adds vertical space: it replaces the base's empty markup and keeps
 * its height in a separate data object.
 */
#pragma once

#include "src/sitelune_global.h"

#include "DataRowCommon.h"
#include "DataRowSpacer_nr.h"

// An empty row of a given height.
class SITELUNE_EXPORT DataRowSpacer : public DataRowCommon
{
    Q_OBJECT
public:
    explicit DataRowSpacer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    DataGeneric_nr *dataNr() const override;
    void writeHtml(SynchronizationContext *context, IndentedTextWriter *writer) override;
    // DataRowCommon does not declare this itself, so code holding only a DataRowCommon pointer
    // must cast first.
    virtual bool isCascadedOnScreen(int screen) const;

    DataRowSpacer_nr *spacerData() const { return mDataNr; }

private:
    DataRowSpacer_nr *mDataNr;
};
