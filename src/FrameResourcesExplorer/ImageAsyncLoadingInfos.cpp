/*
 * Builds and compares thumbnail requests by key, box and crop flag. The folder takes no part in
 * hash() or isEquals(), so equal keys from two folders give the same hash.
 */
#include "ImageAsyncLoadingInfos.h"

namespace ResourcesExplorer {

ImageAsyncLoadingInfos::ImageAsyncLoadingInfos(const QString &key, const QSize &size, bool cropSquare)
    : key(key)
    , size(size)
    , b_cropSquare(cropSquare)
{
}

QString ImageAsyncLoadingInfos::hash() const
{
    return key + QLatin1Char('_') + QString::number(size.width()) + QLatin1Char('_') + QString::number(size.height())
           + QLatin1Char('_') + (b_cropSquare ? QLatin1Char('1') : QLatin1Char('0'));
}

bool ImageAsyncLoadingInfos::isEquals(const ImageAsyncLoadingInfos &other) const
{
    return key == other.key && size == other.size && b_cropSquare == other.b_cropSquare;
}

} // namespace ResourcesExplorer
