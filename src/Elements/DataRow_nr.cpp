/*
 * Adds the per-screen spacing between blocs to the shared row data; DataRow reads it when it
 * writes its CSS.
 */
#include "DataRow_nr.h"

#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"

MOBJECT_REGISTER(DataRow_nr)

DataRow_nr::DataRow_nr(QObject *parent)
    : DataRowCommon_nr(parent)
    , mHSpacing(new IntPropertyAccordingScreen(this))
{
    // A new row starts without spacing, so its margins and paddings come out as 0.
    mHSpacing->reset(0, true);
}

void DataRow_nr::sync(MObjectContext *context)
{
    DataRowCommon_nr::sync(context);
    context->sync(QStringLiteral("h_spacing"), mHSpacing);
}

bool DataRow_nr::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const DataRow_nr *>(other);
    // The type check comes first, so a source of another kind leaves this row unchanged.
    if (!source || !DataRowCommon_nr::copyDirect(other))
        return false;
    return mHSpacing->copyFrom(source->mHSpacing);
}

int DataRow_nr::screenValue(int screen) const
{
    return static_cast<const IntPropertyAccordingScreen *>(mHSpacing)->value(screen, 0);
}
