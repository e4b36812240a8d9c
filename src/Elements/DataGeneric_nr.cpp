/*
 * Gives a page element an id from construction on and carries it, with the custom CSS, through
 * saving and copying.
 */
#include "DataGeneric_nr.h"

#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "zarncommon/Text/StringUtils.h"

MOBJECT_REGISTER(DataGeneric_nr)

DataGeneric_nr::DataGeneric_nr(QObject *parent)
    : MObject(parent)
    , mCssCustom(new ComponentCssCustom(this))
{
    renewId();
}

void DataGeneric_nr::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("sl_id"), mElementId);
    context->sync(QStringLiteral("css_custom"), mCssCustom);
    // An empty id after a read is replaced, since HTML ids and selectors built from it would
    // shrink to their bare prefix.
    if (context->isReadingMode() && mElementId.isEmpty())
        renewId();
}

bool DataGeneric_nr::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const DataGeneric_nr *>(other);
    if (!source)
        return false;
    // The id is copied too, so source and copy share it until renewId is called on one of them.
    mElementId = source->mElementId;
    return mCssCustom->copyFrom(source->mCssCustom);
}

void DataGeneric_nr::renewId()
{
    mElementId = StringUtils::generateUniqueId(this);
}
