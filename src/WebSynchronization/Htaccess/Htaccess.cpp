/*
 * Passes the .htaccess settings through a context under named keys and copies them between
 * objects; a new field needs a line in both sync() and copyDirect().
 */
#include "Htaccess.h"

#include "MObject/MObjectContext.h"

Htaccess::Htaccess(QObject *parent)
    : MObject(parent)
{
}

void Htaccess::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("enabled"), mEnabled);
    context->sync(QStringLiteral("value"), mValue);
    context->sync(QStringLiteral("cache_server_optmization"), mCacheServerOptimization);
    context->sync(QStringLiteral("EnabledEcwidRewriting"), mEcwidRewriting);
}

bool Htaccess::copyDirect(const MObject *other)
{
    // Null or an object of another class casts to null: the copy then returns false with this
    // object unchanged.
    const auto *source = qobject_cast<const Htaccess *>(other);
    if (!source)
        return false;
    mCacheServerOptimization = source->mCacheServerOptimization;
    mEcwidRewriting = source->mEcwidRewriting;
    mValue = source->mValue;
    mEnabled = source->mEnabled;
    return true;
}
