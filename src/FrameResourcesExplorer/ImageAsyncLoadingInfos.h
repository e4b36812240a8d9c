#pragma once

#include "src/sitelune_global.h"

#include <QSize>
#include <QString>

namespace ResourcesExplorer {

// One thumbnail request of the resource views: a key relative to the loader's folder, a box and
// whether the result is cropped to a square. The loader stamps the folder it was made for.
// Never registered with the meta-type system: ZarnKit registers a type of this name, and the
// loader hands results to the GUI thread without a queued signal of this type.
class SITELUNE_EXPORT ImageAsyncLoadingInfos
{
public:
    ImageAsyncLoadingInfos() = default;
    ImageAsyncLoadingInfos(const QString &key, const QSize &size, bool cropSquare = false);

    // Cache key of every consumer: key_width_height_square ("a.jpg_256_256_0").
    QString hash() const;
    bool isEquals(const ImageAsyncLoadingInfos &other) const;

    QString key;
    QSize size;
    bool b_cropSquare = false;
    // The loader's folder when the request was taken.
    QString folder;
};

} // namespace ResourcesExplorer
