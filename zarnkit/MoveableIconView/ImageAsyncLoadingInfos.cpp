/*
 * Holds one thumbnail request and derives from it a cache key, which includes the source, and an
 * equality test, which does not.
 */
#include "ImageAsyncLoadingInfos.h"

ImageAsyncLoadingInfos::ImageAsyncLoadingInfos(const QString &internalUuid, const QString &source,
                                               const QSize &size, bool square)
    : mInternalUuid(internalUuid)
    , mSource(source)
    , mSize(size)
    , mSquare(square)
{
}

QString ImageAsyncLoadingInfos::hash() const
{
    // Item 7 with source a.png at 200 by 100, not square, gives "7_a.png-200_100_0".
    return mInternalUuid + QLatin1Char('_') + mSource + QLatin1Char('-')
        + QString::number(mSize.width()) + QLatin1Char('_') + QString::number(mSize.height())
        + QLatin1Char('_') + (mSquare ? QLatin1Char('1') : QLatin1Char('0'));
}

bool ImageAsyncLoadingInfos::isEquals(const ImageAsyncLoadingInfos &other) const
{
    return mInternalUuid == other.mInternalUuid && mSize == other.mSize
        && mSquare == other.mSquare;
}

bool ImageAsyncLoadingInfos::isValid() const
{
    return !mInternalUuid.isEmpty();
}
