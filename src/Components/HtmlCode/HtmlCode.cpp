/*
 * Stores a block of user HTML with its settings and attached files, and decides which code is
 * handed out. The preview code is derived from the site code, so whatever empties the latter
 * empties both.
 */
#include "HtmlCode.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Project/Project.h"

MOBJECT_REGISTER(HtmlCode)

HtmlCode::HtmlCode(QObject *parent)
    : MObject(parent)
{
}

void HtmlCode::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("active"), mActive);
    context->sync(QStringLiteral("location"), mLocation);
    context->sync(QStringLiteral("code_html"), mCode);
    context->sync(QStringLiteral("files"), mFiles);
    context->sync(QStringLiteral("enabled_preview"), mPreviewEnabled);
}

bool HtmlCode::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const HtmlCode *>(other);
    // A null or differently typed source is refused before any field changes. Otherwise the result
    // is that of copying the file list, done after the plain fields.
    if (!source)
        return false;
    mActive = source->mActive;
    mLocation = source->mLocation;
    mCode = source->mCode;
    mPreviewEnabled = source->mPreviewEnabled;
    return mFiles.copyFrom(source->mFiles);
}

QStringList HtmlCode::files() const
{
    QStringList keys;
    const QList<EntityRefFile *> files = mFiles.list();
    for (const EntityRefFile *file : files)
        keys << file->key();
    return keys;
}

QString HtmlCode::codeForSite(const Project *project) const
{
    // The project may be null, in which case only the active flag counts.
    if (!mActive || (project && project->debugMode()))
        return QString();
    return mCode;
}

QString HtmlCode::codeForPreview(const Project *project) const
{
    return mPreviewEnabled ? codeForSite(project) : QString();
}
