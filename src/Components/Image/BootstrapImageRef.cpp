/*
 * Keeps a pair of picture references that are saved, copied and limited in size together. Both are
 * created in the constructor, so the methods use them without a null test.
 */
#include "BootstrapImageRef.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRefImage.h"

MOBJECT_REGISTER(BootstrapImageRef)

BootstrapImageRef::BootstrapImageRef(QObject *parent)
    : MObject(parent)
    , mNormal(new EntityRefImage(this))
    , mOver(new EntityRefImage(this))
{
}

void BootstrapImageRef::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("normal"), mNormal);
    context->sync(QStringLiteral("over"), mOver);
}

bool BootstrapImageRef::copyDirect(const MObject *other)
{
    // A null source or one of another type changes neither picture, and the result is still true.
    const auto *source = qobject_cast<const BootstrapImageRef *>(other);
    if (!source)
        return true;
    mNormal->copyDirect(source->mNormal);
    mOver->copyDirect(source->mOver);
    return true;
}

bool BootstrapImageRef::hasOverImage() const
{
    return !mOver->key().isEmpty();
}

bool BootstrapImageRef::isEmpty() const
{
    return mNormal->key().isEmpty() && mOver->key().isEmpty();
}

void BootstrapImageRef::setMaxSize(const QSize &size)
{
    // DataCompImage passes a size worked out from the normal picture, so the over picture gets
    // that same box whatever its own proportions.
    for (EntityRefImage *image : {mNormal, mOver}) {
        image->transformation().setMaxSize(size);
        image->transformation().setKeepRatio(false);
    }
}
