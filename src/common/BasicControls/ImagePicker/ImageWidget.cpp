/*
 * Shows one image centred in the widget, decoded for the widget's size. setImagePath starts the
 * load and resizeEvent repeats it when the size changes; onImageLoaded stores the pixmap, updates
 * the size hints and repaints.
 */
#include "ImageWidget.h"

#include "zarncommon/Images/ImageUtils.h"

#include <QPainter>

ImageWidget::ImageWidget(QWidget *parent)
    : QWidget(parent)
{
    connect(&mLoader, &ImageLoader::imageLoaded, this, &ImageWidget::onImageLoaded);
}

void ImageWidget::setImagePath(const QString &path)
{
    // resizeEvent compares against this size, so an event without a real change loads nothing.
    mRequestSize = size();
    mPath = path;
    mLoader.load(path, mRequestSize, !mFitWholeImage);
}

void ImageWidget::clearImage()
{
    mPixmap = QPixmap();
    mGrayPixmap = QPixmap();
    update();
}

void ImageWidget::setFitWholeImage(bool fit)
{
    // Takes effect with the next load; the pixmap already shown stays as it is.
    mFitWholeImage = fit;
}

void ImageWidget::onImageLoaded(const QImage &image)
{
    mGrayPixmap = QPixmap();
    mPixmap = QPixmap::fromImage(image);
    mImageSize = image.isNull() ? QSize() : image.size();
    updateGeometry();
    update();
}

QSize ImageWidget::sizeHint() const
{
    return mImageSize.isValid() ? mImageSize : QWidget::sizeHint();
}

QSize ImageWidget::minimumSizeHint() const
{
    const QSize standard = QWidget::minimumSizeHint();
    // QWidget gives an invalid minimum when there is no layout; the image size then serves once an
    // image has loaded.
    if (standard.isValid() || !mImageSize.isValid())
        return standard;
    return mImageSize;
}

void ImageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() != mRequestSize && !mPath.isEmpty())
        setImagePath(mPath);
}

void ImageWidget::paintEvent(QPaintEvent *)
{
    if (mPixmap.isNull())
        return;
    const QPixmap *shown = &mPixmap;
    if (!isEnabled()) {
        if (mGrayPixmap.isNull()) {
            mGrayPixmap = ImageUtils::toGray(mPixmap);
            ImageUtils::applyOpacity(mGrayPixmap, 0.5);
        }
        shown = &mGrayPixmap;
    }
    // Converts pixels to logical size: 200x200 at a ratio of 2 covers 100x100.
    QRect target(QPoint(0, 0), shown->size() / shown->devicePixelRatio());
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.drawPixmap(target, *shown);
}
