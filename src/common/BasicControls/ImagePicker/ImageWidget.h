#pragma once

#include "src/sitelune_global.h"

#include "ImageLoader.h"

#include <QPixmap>
#include <QWidget>

// Shows one image file through its own loader, decoded at the widget's size: cropped to fill
// the widget, or whole inside it. A real change of size asks for the image again.
class SITELUNE_EXPORT ImageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ImageWidget(QWidget *parent = nullptr);

    // An empty path requests nothing and leaves the shown image.
    void setImagePath(const QString &path);
    void clearImage();
    // For the next request.
    void setFitWholeImage(bool fit);

    QPixmap pixmap() const { return mPixmap; }
    // Invalid until an image arrives.
    QSize imageSize() const { return mImageSize; }
    const ImageLoader *loader() const { return &mLoader; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onImageLoaded(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageLoader mLoader;
    QSize mRequestSize;
    QString mPath;
    QSize mImageSize;
    QPixmap mPixmap;
    QPixmap mGrayPixmap;
    bool mFitWholeImage = false;
};
