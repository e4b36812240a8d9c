#include "SocialSettings.h"

#include "MObject/MObjectContext.h"
#include "SocialGenericData.h"

SocialSettings::SocialSettings(QObject *parent)
    : MObject(parent)
{
}

void SocialSettings::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("email"), mEmail);
    context->sync(QStringLiteral("default_title_email"), mDefaultTitleEmail);
    context->sync(QStringLiteral("components"), mComponents);
    context->sync(QStringLiteral("place_social_bar_on_all_site"), mBarOnAllSite);
    context->sync(QStringLiteral("bar_icon_size"), mBarIconSize);
    context->sync(QStringLiteral("bar_icon_spacing"), mBarIconSpacing);
}

QList<EntityRefImage *> SocialSettings::imageRefs() const
{
    QList<EntityRefImage *> images;
    const QList<SocialBaseData *> entries = mComponents.list();
    for (SocialBaseData *entry : entries) {
        if (const auto *network = qobject_cast<SocialGenericData *>(entry))
            images << network->image();
    }
    return images;
}
