/*
 * Refers to an image in the project's resources together with its transformation and type. The key
 * alone locates the source file, while all three make up the identity returned by entityKey(). The
 * file queries go through filePath(), whose empty result means there is nothing to look up.
 */
#include "EntityRefImage.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QFileInfo>

MOBJECT_REGISTER(EntityRefImage)

EntityRefImage::EntityRefImage(QObject *parent)
    : EntityRef(parent)
{
}

void EntityRefImage::sync(MObjectContext *context)
{
    EntityRef::sync(context);
    context->sync(QStringLiteral("tr"), mTransformation);
    context->sync(QStringLiteral("type"), mType);
}

bool EntityRefImage::copyDirect(const MObject *other)
{
    EntityRef::copyDirect(other);
    if (const auto *image = qobject_cast<const EntityRefImage *>(other)) {
        mTransformation = image->mTransformation;
        mType = image->mType;
    }
    return true;
}

QString EntityRefImage::entityKey() const
{
    // The same picture used with two transformations or two types counts as two entities.
    return imageKey(mKey, mTransformation, mType);
}

QString EntityRefImage::imageKey(const QString &key, const ImageTransformation &transformation, int type)
{
    if (key.isEmpty())
        return QString();
    // Key "a.png" with type 2 gives "a.png#", then the signature, then "#2".
    return key + QLatin1Char('#') + transformation.signature() + QLatin1Char('#') + QString::number(type);
}

QString EntityRefImage::filePath(const Project *project) const
{
    if (isEmpty() || !project)
        return QString();
    return project->keyPath(Project::ResourcesFolder, mKey);
}

bool EntityRefImage::fileExists(const Project *project) const
{
    const QString path = filePath(project);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QSize EntityRefImage::imageSize(const Project *project) const
{
    const QString path = filePath(project);
    // QSize(-1, -1) is invalid in Qt, so isValid() tells the caller that no size was found.
    if (path.isEmpty())
        return QSize(-1, -1);
    return ImageUtils::imageSize(path);
}

void EntityRefImage::setFixedSize(const QSize &size)
{
    mTransformation.setMaxSize(size);
    mTransformation.setKeepRatio(false);
}
