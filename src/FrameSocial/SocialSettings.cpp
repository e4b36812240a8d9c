/*
 * Stores the contact mail fields and the social bar, passes them to the sync context under fixed
 * names, and offers lookups over the bar's entries. The lookups walk the container's list and
 * return pointers to the live entries, not copies. orderedEntries builds on findByKey and arranges
 * only the list it returns, never the stored one.
 */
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

// Entries of another type are skipped, so a position in this list need not match a position in the
// bar.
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

// The key comes from the network table through the entry's type. An unknown type gives an empty
// key, which is never matched, not even by an empty search key.
SocialBaseData *SocialSettings::findByKey(const QString &key) const
{
    const QList<SocialBaseData *> entries = mComponents.list();
    for (SocialBaseData *entry : entries) {
        const auto *network = qobject_cast<SocialGenericData *>(entry);
        if (!network)
            continue;
        const QString networkKey = SocialBaseData::networkInfo(network->type(), SocialBaseData::NetworkKey);
        if (!networkKey.isEmpty() && networkKey.compare(key, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return nullptr;
}

// A bar of mail, facebook, twitter comes back as facebook, mail, twitter.
QList<SocialBaseData *> SocialSettings::orderedEntries() const
{
    static const QStringList priority = {QStringLiteral("facebook")};
    QList<SocialBaseData *> ordered;
    for (const QString &key : priority) {
        SocialBaseData *entry = findByKey(key);
        if (entry && !ordered.contains(entry))
            ordered << entry;
    }
    const QList<SocialBaseData *> entries = mComponents.list();
    for (SocialBaseData *entry : entries) {
        // Only the first facebook entry was moved up; a second one keeps its place among the rest.
        if (!ordered.contains(entry))
            ordered << entry;
    }
    return ordered;
}
