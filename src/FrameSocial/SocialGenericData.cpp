/*
 * Describes one network entry to the sync context: the base fields first, then type, link and
 * icon. The field names are part of the stored data, so renaming one cuts it off from data already
 * written.
 */
#include "SocialGenericData.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRefImage.h"

MOBJECT_REGISTER(SocialGenericData)

SocialGenericData::SocialGenericData(QObject *parent)
    : SocialBaseData(parent)
    , mImage(new EntityRefImage(this))
{
}

void SocialGenericData::sync(MObjectContext *context)
{
    SocialBaseData::sync(context);
    context->sync(QStringLiteral("type"), mType);
    context->sync(QStringLiteral("link"), mLink);
    context->sync(QStringLiteral("img"), mImage);
}

// A link set earlier is lost, so a custom link has to be set after the type. An unknown code
// leaves the link empty.
void SocialGenericData::setType(int code)
{
    mType = code;
    mLink = networkInfo(code, NetworkDefaultLink);
}
