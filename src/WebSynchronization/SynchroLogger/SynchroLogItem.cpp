#include "SynchroLogItem.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(SynchroLogItem)

SynchroLogItem::SynchroLogItem(QObject *parent)
    : MObject(parent)
{
}

void SynchroLogItem::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("key"), mKey);
    context->sync(QStringLiteral("mod_id"), mModificationId);
    context->sync(QStringLiteral("version"), mVersion);
    context->sync(QStringLiteral("v_pub"), mVPub);
    context->sync(QStringLiteral("class"), mEntityClass);
    if (context->isWritingMode()) {
        // One path equal to the key is what an empty list already says.
        if (mFiles.size() == 1 && mFiles.first() == mKey)
            mFiles.clear();
        if (mFiles.isEmpty())
            return;
    }
    context->sync(QStringLiteral("files"), mFiles);
}

bool SynchroLogItem::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const SynchroLogItem *>(other);
    if (!source)
        return true;
    mKey = source->mKey;
    mModificationId = source->mModificationId;
    mVersion = source->mVersion;
    mVPub = source->mVPub;
    mFiles = source->mFiles;
    mEntityClass = source->mEntityClass;
    return true;
}

QStringList SynchroLogItem::targetFiles() const
{
    return mFiles.isEmpty() ? QStringList{mKey} : mFiles;
}

void SynchroLogItem::initIndexHtmlRemoval()
{
    mKey = QStringLiteral("index.html_to_remove");
    mModificationId = 0;
    mVersion = 0;
    mVPub = 0;
    mFiles = QStringList{QStringLiteral("index.html")};
    mEntityClass = QStringLiteral("EntityPage");
}
