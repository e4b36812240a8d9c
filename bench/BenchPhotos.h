#pragma once

// Camera-sized photos the image benches decode.

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>

namespace BenchPhotos {

const QSize PhotoSize(4000, 3000);

// A 4000 x 3000 picture with gradients and coloured squares, so that JPEG has work to do.
inline QImage photo()
{
    QImage image(PhotoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, PhotoSize.width(), PhotoSize.height());
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(0.5, Qt::yellow);
    gradient.setColorAt(1, Qt::darkRed);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i)
        painter.fillRect((i * 197) % 3900, (i * 131) % 2900, 100, 100, QColor::fromHsv(i, 200, 200));
    return image;
}

// count copies of image as "photo_000.jpg"… in folder (ending in "/"), their names appended to
// names. One file is encoded and copied under every name: each copy is still decoded on its own.
inline bool write(const QString &folder, int count, QStringList &names, const QImage &image = photo(),
                  int quality = 85)
{
    const QString first = QStringLiteral("photo_000.jpg");
    if (!image.save(folder + first, "JPG", quality))
        return false;
    names << first;
    for (int i = 1; i < count; ++i) {
        const QString name = QStringLiteral("photo_%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        if (!QFile::copy(folder + first, folder + name))
            return false;
        names << name;
    }
    return true;
}

} // namespace BenchPhotos
