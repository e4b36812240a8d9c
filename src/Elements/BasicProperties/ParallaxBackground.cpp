/*
 * Turns an intensity into the data attributes of a container's div. The effect needs a background
 * image in cover mode and an intensity below 100. htmlAttributes() tests this through isActive(),
 * which relies on isPossible(), and only then asks the context for the published path of the
 * image.
 */
#include "ParallaxBackground.h"

#include "ComponentBackground.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"

MOBJECT_REGISTER(ParallaxBackground)

namespace {

QString attribute(const char *name, const QString &value)
{
    // The trailing blank lets the results be joined directly. The value is inserted as it is, so
    // it must already be valid attribute text.
    return QLatin1String(name) + QStringLiteral("=\"") + value + QStringLiteral("\" ");
}

} // namespace

ParallaxBackground::ParallaxBackground(QObject *parent)
    : MObject(parent)
{
}

void ParallaxBackground::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("intensity"), mIntensity);
}

bool ParallaxBackground::copyDirect(const MObject *other)
{
    if (const auto *parallax = qobject_cast<const ParallaxBackground *>(other))
        mIntensity = parallax->mIntensity;
    return true;
}

bool ParallaxBackground::isPossible(const ComponentBackground *background)
{
    // The null test comes first, so callers may pass no background at all.
    return background && background->displayMode() == ComponentBackground::Cover && background->hasImage();
}

bool ParallaxBackground::isActive(const ComponentBackground *background) const
{
    return isPossible(background) && mIntensity < 100;
}

QString ParallaxBackground::htmlAttributes(SynchronizationContext *context,
                                           const ComponentBackground *background) const
{
    // Passing isActive() also guarantees that the background isn't null and has an image, which
    // the calls below depend on.
    if (!context || !isActive(background))
        return QString();
    const QString publishedPath = context->publishedImagePath(background->image(), true);
    if (publishedPath.isEmpty())
        return QString();

    // The published name need not exist below the resources folder: the size comes from the
    // source image.
    const QSize size = background->image()->imageSize(context->project());
    // The speed has two decimals and a point in any locale: an intensity of 35 gives 0.35.
    return QStringLiteral("data-parallax=\"scroll\" ")
           + attribute("data-naturalWidth", QString::number(size.width()))
           + attribute("data-naturalHeight", QString::number(size.height()))
           + attribute("data-image-src", HTMLUtils::encodeSrcUrlWithFullyAmpersands(publishedPath))
           + attribute("data-position", background->positionCss())
           + attribute("data-speed", QString::number(mIntensity / 100.0, 'f', 2));
}
