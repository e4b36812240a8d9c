/*
 * Stores an element's class names as one string under the key css_id; nothing here splits it into
 * names, and copyDirect copies it whole.
 */
#include "ComponentCssCustom.h"

#include "MObject/MObjectContext.h"

ComponentCssCustom::ComponentCssCustom(QObject *parent)
    : MObject(parent)
{
}

void ComponentCssCustom::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("css_id"), mClasses);
}

bool ComponentCssCustom::copyDirect(const MObject *other)
{
    if (const auto *custom = qobject_cast<const ComponentCssCustom *>(other))
        mClasses = custom->mClasses;
    return true;
}
