/*
 * Stores a component's background and writes it as CSS declarations. The colour is the gradient's
 * first colour and needs no context; an image needs a context to give its url, and both css
 * overloads then share imageCss for size, position and url. A disabled background yields an empty
 * string, since isColor and isImage both test mEnabled. Saving can alter the object: sync corrects
 * the fixed size of the image just before writing it.
 */
#include "ComponentBackground.h"

#include "GradientProperties.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <algorithm>
#include <cmath>

MOBJECT_REGISTER(ComponentBackground)

namespace {

// The kind of image reference for which the generator also writes a reduced copy.
const int BackgroundImageType = 1;
// Limit on width times height; an image of exactly this many pixels is left as it is.
const qint64 MaxPixels = 5000000;

} // namespace

ComponentBackground::ComponentBackground(QObject *parent)
    : MObject(parent)
    , mGradient(new GradientProperties(this))
    , mImage(new EntityRefImage(this))
{
    mGradient->setColor1(QColor(QStringLiteral("#c7c7c7")));
    mImage->setType(BackgroundImageType);
}

void ComponentBackground::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("enabled"), mEnabled);
    context->sync(QStringLiteral("type"), mType);
    context->sync(QStringLiteral("displaymode"), mDisplayMode);
    context->sync(QStringLiteral("position"), mPosition);
    if (context->isReadingMode()) {
        context->sync(QStringLiteral("gradient"), mGradient);
        // Older files kept the colour under its own key.
        QColor legacyColor;
        // Read after the gradient, so that a valid old colour replaces the first colour the
        // gradient brought.
        context->sync(QStringLiteral("color"), legacyColor);
        if (legacyColor.isValid())
            mGradient->setColor1(legacyColor);
    } else if (context->isWritingMode()) {
        context->sync(QStringLiteral("gradient"), mGradient);
    }
    // This must come before refimg is synced, or the size of the previous shape would be saved.
    if (context->isWritingMode())
        keepImageInShape();
    // Reference visitors see the image only when it is shown.
    if (!context->isExploring() || mType == ImageBackground)
        context->sync(QStringLiteral("refimg"), mImage);
    context->sync(QStringLiteral("fixed_bg"), mFixedBackground);
    context->sync(QStringLiteral("lazy_load"), mLazyLoad);
    // Set again so that the type holds whatever the sync of refimg read.
    mImage->setType(BackgroundImageType);
}

// The background settings give a fixed size at the shape of the image: an image replaced by one
// of another shape keeps the width, no larger than the image, as the settings would give it.
void ComponentBackground::keepImageInShape()
{
    const auto *project = qobject_cast<Project *>(globalContext(true));
    const QSize fixed = mImage->transformation().fixedSize();
    if (!project || mImage->isEmpty() || fixed.isEmpty())
        return;
    const QSize content = ImageUtils::imageSize(project->resourceContentPath(mImage->key()));
    // An image whose size can't be found, or a size already in the image's shape, leaves the
    // setting alone.
    if (content.isEmpty() || ImageUtils::hasShapeOf(fixed, content))
        return;
    // A fixed size of 400 by 300 with a new image of 1000 by 500 becomes 400 by 200. With a new
    // image of 300 by 300, the width of 400 exceeds the image, so the size becomes 300 by 300.
    mImage->transformation().setFixedSize(fixed.width() >= content.width()
                                              ? content
                                              : ImageUtils::resizeImageToWidthKeepingRatio(fixed.width(), content));
}

bool ComponentBackground::copyDirect(const MObject *other)
{
    const auto *background = qobject_cast<const ComponentBackground *>(other);
    if (!background)
        return true;
    mEnabled = background->mEnabled;
    mType = background->mType;
    mDisplayMode = background->mDisplayMode;
    mPosition = background->mPosition;
    mFixedBackground = background->mFixedBackground;
    mLazyLoad = background->mLazyLoad;
    // The image is copied only if the gradient copy succeeds; the plain fields are already taken
    // over by then, whatever is returned.
    return mGradient->copyFrom(background->mGradient) && mImage->copyFrom(background->mImage);
}

bool ComponentBackground::hasImage() const
{
    return isImage() && !mImage->isEmpty();
}

QString ComponentBackground::positionCss() const
{
    // Three per row from the top, so the index is 3 * row + column: 5 is row 1, column 2, right
    // center.
    static const char *const positions[] = {"left top",    "center top",    "right top",
                                            "left center", "center center", "right center",
                                            "left bottom", "center bottom", "right bottom"};
    if (mPosition < 0 || mPosition > 8)
        return QStringLiteral("left top");
    return QString::fromLatin1(positions[mPosition]);
}

QString ComponentBackground::displayModeName(int displayMode)
{
    switch (displayMode) {
    case Cover:
        return QStringLiteral("cover");
    case Contain:
        return QStringLiteral("contain");
    case Constant:
        return QStringLiteral("constant");
    default:
        return QStringLiteral("*DisplayMode?*");
    }
}

QString ComponentBackground::imageCss(const QString &url) const
{
    // A picture that is not published (its source missing) leaves no empty url(): no image.
    if (url.isEmpty())
        return QString();
    QString css;
    switch (mDisplayMode) {
    case Cover:
        css = QStringLiteral("background-size:cover;");
        break;
    case Contain:
        css = QStringLiteral("background-size:contain;");
        break;
    case Constant:
        // The fixed flag counts in this mode alone; cover and contain ignore it.
        if (mFixedBackground)
            css = QStringLiteral("background-attachment: fixed;");
        break;
    default:
        break;
    }
    css += QStringLiteral("background-position:") + positionCss() + QLatin1Char(';');
    css += QStringLiteral("background-image : url('") + url + QStringLiteral("');");
    return css;
}

QString ComponentBackground::css(CompHtmlWriterContext *context) const
{
    if (isColor())
        return QStringLiteral("background-color:") + HTMLUtils::colorToCss(mGradient->color1()) + QLatin1Char(';');
    if (!hasImage() || !context)
        return QString();
    return imageCss(context->imageUrl(mImage, true));
}

QString ComponentBackground::css(SynchronizationContext *context, bool reducedImage) const
{
    if (isColor())
        return QStringLiteral("background-color:") + HTMLUtils::colorToCss(mGradient->color1()) + QLatin1Char(';');
    if (!hasImage() || !context)
        return QString();
    QString url = context->publishedImagePath(mImage, true);
    // An empty path must stay empty, as imageCss takes it to mean no image.
    if (reducedImage && !url.isEmpty())
        url = HTMLFormatingUtils::reducedImageUrl(url);
    return imageCss(url);
}

bool ComponentBackground::fitToMaxPixels(const QSize &imageSize, QSize *fittedSize)
{
    // Widened before multiplying, as the product of two ints can overflow.
    const qint64 pixels = qint64(imageSize.width()) * imageSize.height();
    if (pixels <= MaxPixels)
        return false;
    if (fittedSize) {
        const double ratio = double(imageSize.height()) / imageSize.width();
        // For 4000 by 3000 the ratio is 0.75 and the root rounds to 2582. Taking 1 off gives 2581
        // by 1936, or 4996816 pixels; 2582 would give a height of 1937 and 5001334 pixels, over
        // the limit. A very long or narrow image still gets at least 1 pixel a side.
        const int width = std::max(1, int(std::lround(std::sqrt(MaxPixels / ratio))) - 1);
        fittedSize->setWidth(width);
        fittedSize->setHeight(std::max(1, int(std::lround(ratio * width))));
    }
    return true;
}
