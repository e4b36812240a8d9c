/*
 * Draws an element's rounded background and the border ring around it. paintBackgroundAndBorder
 * derives an outer and an inner outline from the border's widths and radii, fills the inner one
 * with a picture or gradient, then colours the space between the two. A picture comes from
 * loadBackgroundImage, which asks the shared cache before readBackgroundImage decodes and scales
 * it, and goes to paintImage, which lays it down as a repeating brush. Radii are clamped to the
 * sides before an outline is built from them.
 */
#include "BackgroundPainting.h"

#include "src/Core/Entities/EntityRefImage.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QBrush>
#include <QCache>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QRegion>
#include <qplatformdefs.h>

#include <algorithm>

namespace {

const char kTexturePath[] = ":/PageEditor/texture_no_bg_image.png";

// Inner radius of a corner: the outer one less the mean width of the two sides meeting there.
int innerRadius(int outer, int sideA, int sideB)
{
    // Whole-number division: an outer radius of 20 between sides of 4 and 7 gives 20 - 5 = 15. A
    // border thicker than the radius gives a square inner corner.
    return std::max(0, outer - (sideA + sideB) / 2);
}

// Also used for border widths. A list with neither one nor four entries counts as four zeros.
QVector<int> fourRadii(const QVector<int> &radii)
{
    if (radii.size() == 1)
        return QVector<int>(4, radii.first());
    if (radii.size() == 4)
        return radii;
    return QVector<int>(4, 0);
}

// naturalSize stays the size in the file even when image is scaled, because the placement is
// computed from it. A null image means that nothing could be read.
struct LoadedImage
{
    QImage image;
    QSize naturalSize;
    int displayMode = 0;
    bool texture = false;
};

// Size, change time and inode: a picture replaced on disk, even under the same name, gets a
// new stamp. Resources of the program have none and never change.
QString fileStamp(const QString &file)
{
    QT_STATBUF info;
    // A missing file has an empty stamp too, so its cache key changes as soon as the file appears.
    if (QT_STAT(QFile::encodeName(file).constData(), &info) != 0)
        return QString();
    return QStringLiteral("%1:%2.%3:%4")
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec))
        .arg(quint64(info.st_ino));
}

// Decoding and scaling a photo takes far longer than a repaint may, so the pictures are kept
// as the brush paints them, by file, stamp, mode and the sizes the scaling depends on. The GUI
// thread and the background render thread share it.
class PictureCache
{
public:
    // The copy is taken under the lock, since an insert from the other thread may evict and delete
    // the cached object. QImage shares its pixels, so copying is cheap.
    bool find(const QString &key, LoadedImage *out)
    {
        QMutexLocker lock(&mMutex);
        const LoadedImage *found = mCache.object(key);
        if (!found)
            return false;
        *out = *found;
        return true;
    }

    void insert(const QString &key, const LoadedImage &loaded)
    {
        // The cost is in kilobytes and at least 1, so failed reads count as well. A 2000 x 1000
        // picture with 4 bytes per pixel costs 7812.
        const int kiloBytes = int(std::max<qsizetype>(1, loaded.image.sizeInBytes() / 1024));
        QMutexLocker lock(&mMutex);
        // QCache takes ownership and deletes an object at once when its cost exceeds the whole
        // limit, so such a picture is decoded again for each paint.
        mCache.insert(key, new LoadedImage(loaded), kiloBytes);
    }

private:
    static constexpr int kMaxKiloBytes = 160 * 1024;
    QMutex mMutex;
    QCache<QString, LoadedImage> mCache{kMaxKiloBytes};
};

PictureCache &pictureCache()
{
    static PictureCache cache;
    return cache;
}

// The size at which a cover picture is shown: the natural size grown or shrunk to cover the area.
QSizeF coverSize(const QSize &naturalSize, const QSizeF &area)
{
    // A 400 x 200 picture in a 300 x 300 area is enlarged by 1.5 to 600 x 300; the width
    // overhangs.
    return QSizeF(naturalSize).scaled(area, Qt::KeepAspectRatioByExpanding);
}

// Cover pictures are scaled here to their shown size, so that painting them needs no transform.
LoadedImage readBackgroundImage(const QString &file, int displayMode, bool texture, const QSize &fixedSize,
                                const QSizeF &innerSize)
{
    LoadedImage loaded;
    loaded.displayMode = displayMode;
    loaded.texture = texture;

    QImageReader reader(file);
    loaded.naturalSize = reader.size();
    if (!reader.canRead())
        return loaded;

    // The final size for the modes other than cover: fitted to the area in mode 1, the fixed size
    // in mode 2, otherwise the natural size.
    QSize target = loaded.naturalSize;
    if (!texture && displayMode == 1)
        target = ImageUtils::scaledKeepingRatio(loaded.naturalSize, innerSize.toSize());
    else if (!texture && displayMode == 2 && fixedSize.isValid())
        target = fixedSize;
    // A fixed size smaller than the target in both directions sends the picture through that size
    // first, so it shows no more detail than the fixed size holds. In mode 2 a valid fixed size is
    // itself the target, so this stays false.
    const bool throughFixedSize
        = fixedSize.isValid() && fixedSize.width() < target.width() && fixedSize.height() < target.height();
    const bool cover = !texture && displayMode == 0;
    const QSize shown = cover ? coverSize(loaded.naturalSize, innerSize).toSize() : QSize();
    // With no width or height to show, the image stays null and the caller paints none.
    if (cover && shown.isEmpty())
        return loaded;

    if (cover && !throughFixedSize)
        reader.setScaledSize(shown);
    else if (target.isValid())
        reader.setScaledSize(target);
    loaded.image = reader.read();
    if (loaded.image.isNull() || !target.isValid())
        return loaded;
    // The reader was already asked for the shown size, so no second scaling is needed.
    if (cover && !throughFixedSize)
        return loaded;

    if (throughFixedSize)
        loaded.image = loaded.image.scaled(fixedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // For a 4000 x 3000 cover picture with fixed size 800 x 600 in a 1000 x 1000 area, the step
    // above shrinks it to 800 x 600 and this one enlarges it to 1333 x 1000.
    loaded.image = loaded.image.scaled(cover ? shown : target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return loaded;
}

LoadedImage loadBackgroundImage(const ComponentBackground &background, const QString &resourcesPath,
                                const QSizeF &innerSize)
{
    int displayMode = background.displayMode();
    const EntityRefImage *ref = background.image();
    const QString key = ref ? ref->key() : QString();
    const QSize fixedSize = ref ? ref->transformation().fixedSize() : QSize();

    QString file = resourcesPath + key;
    bool texture = false;
    // Without a key the built-in texture stands in. The texture flag keeps it from being fitted to
    // the area although its mode is 1.
    if (key.isEmpty()) {
        file = QString::fromLatin1(kTexturePath);
        displayMode = 1;
        texture = true;
    }

    // Only contain and cover depend on the area; the others keep one picture for every size.
    const bool areaMatters = !texture && (displayMode == 0 || displayMode == 1);
    // The invalid size puts the same -1 x -1 into the key for every area. Where the area counts,
    // 17 digits tell any two different doubles apart.
    const QSizeF area = areaMatters ? innerSize : QSizeF();
    const QString cacheKey = file + QLatin1Char('\n') + fileStamp(file) + QLatin1Char('\n')
        + QStringLiteral("%1 %2x%3 %4x%5")
              .arg(displayMode)
              .arg(fixedSize.width())
              .arg(fixedSize.height())
              .arg(area.width(), 0, 'g', 17)
              .arg(area.height(), 0, 'g', 17);
    LoadedImage loaded;
    // The lock is not held between find and insert, so both threads may miss and decode the same
    // picture; the later insert replaces the earlier one.
    if (pictureCache().find(cacheKey, &loaded))
        return loaded;
    loaded = readBackgroundImage(file, displayMode, texture, fixedSize, innerSize);
    pictureCache().insert(cacheKey, loaded);
    return loaded;
}

void paintImage(QPainter *painter, const QPainterPath &innerPath, const LoadedImage &loaded,
                const ComponentBackground &background)
{
    const QRectF area = innerPath.boundingRect();
    const QPointF oldOrigin = painter->brushOrigin();
    const bool oldClipping = painter->hasClipping();
    const QRegion oldClip = painter->clipRegion();

    // A texture brush repeats in both directions, so the origin set below decides where one copy
    // lies, and a picture smaller than the area is tiled.
    const QBrush brush(loaded.image);
    const EntityRefImage *ref = background.image();
    if (ref && !ref->key().isEmpty()) {
        QSizeF shown;
        bool anchored = true;
        switch (loaded.displayMode) {
        case 0:
            shown = coverSize(loaded.naturalSize, area.size());
            break;
        case 1:
            shown = QSizeF(loaded.naturalSize).scaled(area.size(), Qt::KeepAspectRatio);
            break;
        case 2:
            shown = ref->transformation().fixedSize();
            break;
        // Other modes tile from the painter's current brush origin and ignore the background's
        // position.
        default:
            anchored = false;
            break;
        }
        if (anchored)
            painter->setBrushOrigin(anchoredImageOrigin(area, shown, background));
    } else {
        const QSizeF shown = QSizeF(loaded.naturalSize).scaled(area.size(), Qt::KeepAspectRatio);
        painter->setBrushOrigin(anchoredImageOrigin(area, shown, background));
    }
    painter->fillPath(innerPath, brush);

    painter->setClipRegion(oldClip, Qt::ReplaceClip);
    // Must follow setClipRegion, which switches clipping on; the other way round, a painter that
    // had no clipping would be left clipped.
    painter->setClipping(oldClipping);
    painter->setBrushOrigin(oldOrigin);
}

} // namespace

void paintBackgroundAndBorder(QPainter *painter, const QRectF &rect, const ComponentBorder *border, int screen,
                              const QString &resourcesPath, const ComponentBackground &background)
{
    painter->save();
    painter->setRenderHint(QPainter::HighQualityAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF outer = rect;
    QRectF inner = rect;
    QVector<int> outerRadii = border ? border->radiusValues(screen) : QVector<int>();
    // Clamped before the inner radii are derived, so that both outlines start from the corners
    // really drawn.
    clampCornerRadii(outerRadii, outer.size());
    const QPainterPath outerPath = roundedRectPath(outer, outerRadii);

    QVector<int> innerRadii;
    if (border) {
        const QVector<int> widths = fourRadii(border->widthValues(screen));
        const int top = widths.at(0);
        const int right = widths.at(1);
        const int bottom = widths.at(2);
        const int left = widths.at(3);
        // Widths run top, right, bottom, left: 4 on each side turns a 100 x 50 rectangle into 92 x
        // 42.
        inner.adjust(left, top, -right, -bottom);
        const QVector<int> corners = fourRadii(outerRadii);
        innerRadii = {innerRadius(corners.at(0), top, left), innerRadius(corners.at(1), top, right),
                      innerRadius(corners.at(2), bottom, right), innerRadius(corners.at(3), bottom, left)};
        // The inner sides are shorter than the outer ones, so radii that fitted outside may need
        // reducing again.
        clampCornerRadii(innerRadii, inner.size());
    }
    const QPainterPath innerPath = roundedRectPath(inner, innerRadii);

    if (background.type() == ComponentBackground::ImageBackground) {
        const LoadedImage loaded = loadBackgroundImage(background, resourcesPath, inner.size());
        if (!loaded.image.isNull())
            paintImage(painter, innerPath, loaded, background);
    }
    if (background.type() == ComponentBackground::ColorBackground && background.gradient())
        background.gradient()->fillPath(painter, innerPath, 100);
    if (border) {
        const QPainterPath ring = outerPath.subtracted(innerPath).simplified();
        painter->fillPath(ring, QBrush(border->color()));
    }
    painter->restore();
}

QPainterPath roundedRectPath(const QRectF &rect, const QVector<int> &radii)
{
    const QVector<int> r = radii.size() == 1 ? QVector<int>(4, radii.first()) : radii;
    return DrawUtils::makePathRoundedCorners(rect, r.value(0), r.value(1), r.value(2), r.value(3));
}

// Sides are fitted in turn on already reduced values. Four radii of 60 on 100 x 50 become 50 and
// 50 along the top, the right side then gives 22 and 27, the bottom fits, and the left gives 22
// and 27: the result is 22, 22, 27, 27. Later steps only shrink radii, so sides fitted earlier
// still fit.
bool clampCornerRadii(QVector<int> &radii, const QSizeF &size)
{
    const int width = int(size.width());
    const int height = int(size.height());
    QVector<int> r = fourRadii(radii);
    bool reduced = false;
    // Each side shares its length between the radii at its ends, in proportion.
    auto fit = [&reduced](int &first, int &second, int side) {
        // Taken before first changes, as both shares need the old sum. Rounding down keeps the new
        // sum within the side.
        const int sum = first + second;
        if (sum <= 0 || side >= sum)
            return;
        side = std::max(side, 0);
        first = int(double(first) / sum * side);
        second = int(double(second) / sum * side);
        reduced = true;
    };
    fit(r[0], r[1], width);
    fit(r[1], r[2], height);
    fit(r[3], r[2], width);
    fit(r[0], r[3], height);
    if (reduced)
        radii = r;
    return reduced;
}

QPointF anchoredImageOrigin(const QRectF &area, const QSizeF &imageSize, const ComponentBackground &background)
{
    QRectF placed(QPointF(0, 0), imageSize);
    // Centring comes first, so the cases that move one edge stay centred on the other axis. A 400
    // x 200 picture in a 300 x 200 area at (0, 0) starts at x = -50 for position 4 and at x = 0
    // for position 3.
    placed.moveCenter(area.center());
    switch (background.position()) {
    case 0:
        placed.moveTopLeft(area.topLeft());
        break;
    case 1:
        placed.moveTop(area.top());
        break;
    case 2:
        placed.moveTopRight(area.topRight());
        break;
    case 3:
        placed.moveLeft(area.left());
        break;
    case 4:
        break;
    case 5:
        placed.moveRight(area.right());
        break;
    case 6:
        placed.moveBottomLeft(area.bottomLeft());
        break;
    case 7:
        placed.moveBottom(area.bottom());
        break;
    case 8:
        placed.moveBottomRight(area.bottomRight());
        break;
    default:
        // An unknown position gives the painter's own origin, not the corner of the area.
        return QPointF(0, 0);
    }
    return placed.topLeft();
}
