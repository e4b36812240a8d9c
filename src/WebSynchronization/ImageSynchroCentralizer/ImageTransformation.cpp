/*
 * Holds how a source image is scaled and rotated, and turns that into saved values, a text
 * signature and a target size. The scaling mode decides which values count in the signature:
 * without scaling, only the rotation does. A new field has to be added to sync() and copy() alike,
 * or it is lost on saving or copying.
 */
#include "ImageTransformation.h"

#include "Serializable/SContext.h"

#include <QCoreApplication>
#include <QStringList>

ImageTransformation::ImageTransformation()
    : Serializable(false)
{
    setVersion(2);
}

void ImageTransformation::sync()
{
    context()->sync(QStringLiteral("max_size"), mMaxSize);
    context()->sync(QStringLiteral("fixed_size"), mFixedSize);
    context()->sync(QStringLiteral("rot"), mRotation);
    context()->sync(QStringLiteral("percent_mode"), mPercentMode);
    context()->sync(QStringLiteral("percentage"), mPercentage);
    context()->sync(QStringLiteral("kp_ratio"), mKeepRatio);
    context()->sync(QStringLiteral("imageScaling"), mImageScaling);
    // Objects saved before version 2 may carry a separate flag. It is read after "imageScaling" so
    // that, when true, it overrides the mode just read.
    if (readingObjectWithVersionLowerThan(2)) {
        bool skipScaling = false;
        context()->sync(QStringLiteral("skip_scaling"), skipScaling);
        if (skipScaling)
            mImageScaling = SkipScaling;
    }
}

// Another type leaves the fields alone, yet the base copy still runs.
void ImageTransformation::copy(const Serializable &other)
{
    if (const auto *transformation = dynamic_cast<const ImageTransformation *>(&other)) {
        mMaxSize = transformation->mMaxSize;
        mFixedSize = transformation->mFixedSize;
        mRotation = transformation->mRotation;
        mPercentMode = transformation->mPercentMode;
        mPercentage = transformation->mPercentage;
        mKeepRatio = transformation->mKeepRatio;
        mImageScaling = transformation->mImageScaling;
    }
    Serializable::copy(other);
}

// Fixed 200x100, maximum 800x600, no rotation and ratio kept give "200#100#800#600#0#1", with
// "#doublescaling#" in front when doubled; unscaled and rotated by 90 gives "#skipscalin#90",
// whatever the sizes.
QString ImageTransformation::signature() const
{
    if (mImageScaling == SkipScaling)
        return QStringLiteral("#skipscalin#") + QString::number(mRotation);
    const QStringList values = {QString::number(mFixedSize.width()), QString::number(mFixedSize.height()),
                                QString::number(mMaxSize.width()),   QString::number(mMaxSize.height()),
                                QString::number(mRotation),          QString::number(mKeepRatio ? 1 : 0)};
    const QString prefix = mImageScaling == DoubleScaling ? QStringLiteral("#doublescaling#") : QString();
    return prefix + values.join(QLatin1Char('#'));
}

// A fixed size of 0x0 or with a negative side falls back to the maximum; 200x0 counts as fixed.
QSize ImageTransformation::outputSize() const
{
    if (mFixedSize.isValid() && !mFixedSize.isNull())
        return mFixedSize;
    return mMaxSize;
}

// Context and English text form the lookup key, so rewording either loses existing translations.
QString ImageTransformation::labelPrefered()
{
    return QCoreApplication::translate("Image Scaling", "Prefered");
}

QString ImageTransformation::labelDouble()
{
    return QCoreApplication::translate("Image Scaling", "Double");
}

QString ImageTransformation::labelNone()
{
    return QCoreApplication::translate("Image Scaling", "None");
}

QString ImageTransformation::labelWarningPreferedScaling()
{
    return QCoreApplication::translate("Image Scaling", "Warning Prefered scaling");
}

QString ImageTransformation::labelWarningDoubleScaling()
{
    return QCoreApplication::translate("Image Scaling", "Warning double scaling");
}

QString ImageTransformation::labelWarningNoScaling()
{
    return QCoreApplication::translate("Image Scaling", "Warning no scaling");
}
