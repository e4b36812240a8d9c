#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QMetaType>
#include <QSize>
#include <QString>

// One thumbnail request: which item asks, where the image comes from, at which size.
class ZARNKIT_EXPORT ImageAsyncLoadingInfos
{
public:
    ImageAsyncLoadingInfos() = default;
    ImageAsyncLoadingInfos(const QString &internalUuid, const QString &source, const QSize &size,
                           bool square);

    const QString &internalUuid() const { return mInternalUuid; }
    QString source() const { return mSource; }
    QSize size() const { return mSize; }
    bool square() const { return mSquare; }

    // Cache key; every key of one item starts with its uuid followed by "_".
    QString hash() const;
    // The source is not compared: one item asks for one image at a time.
    bool isEquals(const ImageAsyncLoadingInfos &other) const;
    bool isValid() const;

private:
    QString mInternalUuid;
    QString mSource;
    QSize mSize;
    bool mSquare = false;
};

Q_DECLARE_METATYPE(ImageAsyncLoadingInfos)
