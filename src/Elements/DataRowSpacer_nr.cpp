/*
 * Adds a per-screen height to the shared row data and carries it through sync and copy.
 */
#include "DataRowSpacer_nr.h"

#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"

MOBJECT_REGISTER(DataRowSpacer_nr)

DataRowSpacer_nr::DataRowSpacer_nr(QObject *parent)
    : DataRowCommon_nr(parent)
    , mSpacerHeight(new IntPropertyAccordingScreen(this))
{
    // A new spacer row starts with a height of 50.
    mSpacerHeight->reset(50, true);
}

void DataRowSpacer_nr::sync(MObjectContext *context)
{
    DataRowCommon_nr::sync(context);
    context->sync(QStringLiteral("spacer_height"), mSpacerHeight);
}

bool DataRowSpacer_nr::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const DataRowSpacer_nr *>(other);
    if (!source || !DataRowCommon_nr::copyDirect(other))
        return false;
    // Copies the values into this row's own height object; the pointers are not exchanged, so the
    // two rows stay independent.
    return mSpacerHeight->copyFrom(source->mSpacerHeight);
}

int DataRowSpacer_nr::screenValue(int screen) const
{
    // The member points to a non-const object even in a const method; the cast makes the call use
    // the const value().
    return static_cast<const IntPropertyAccordingScreen *>(mSpacerHeight)->value(screen, 0);
}
