#include "ItemCompImage.h"

#include "BootstrapImageRef.h"
#include "DataCompImage.h"
#include "InspectorCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"

#include <QImageReader>
#include <QPainter>

ItemCompImage::ItemCompImage(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompImage::newData() const
{
    return new DataCompImage;
}

InspectorComponent *ItemCompImage::newInspector() const
{
    return new InspectorCompImage;
}

DataCompImage *ItemCompImage::imageData() const
{
    return dataAs<DataCompImage>();
}

double ItemCompImage::defaultHeight() const
{
    const DataCompImage *data = imageData();
    if (!data || data->images()->isEmpty())
        return qMin(150.0, width());
    const QSize size = data->images()->normal()->imageSize(Project::instance());
    if (!size.isValid())
        return width();
    const int screen = screenOrCurrent(-1);
    // Sides in CSS order: top, right, bottom, left.
    const QVector<int> margin = data->externalMargin()->values(screen);
    const QVector<int> border = data->border()->widthValues(screen);
    const auto side = [&](int i) { return double(margin.value(i) + border.value(i)); };
    const double room = width() - side(3) - side(1);
    if (room <= 0)
        return side(0) + side(2);
    const QSizeF scaled = QSizeF(size).scaled(QSizeF(room, 999999999), Qt::KeepAspectRatio);
    return scaled.height() + side(0) + side(2);
}

void ItemCompImage::layoutChildren()
{
    ItemComponent::layoutChildren();
    updateSize();
}

void ItemCompImage::refreshContent()
{
    ItemComponent::refreshContent();
    const DataCompImage *data = imageData();
    const QString key = data ? data->images()->normal()->key() : QString();
    if (key != mPictureKey) {
        mPictureKey = key;
        mPicture = key.isEmpty() ? QImage() : QImageReader(data->images()->normal()->filePath(Project::instance())).read();
    }
    update();
}

void ItemCompImage::paintContent(QPainter *painter, const QString &text)
{
    const DataCompImage *data = imageData();
    if (!data || data->images()->isEmpty()) {
        ItemComponent::paintContent(painter, text);
        return;
    }
    if (mPictureKey != data->images()->normal()->key())
        refreshContent();
    const QRectF rect = contentRect();
    if (!rect.isValid() || mPicture.isNull()) {
        paintPlaceholder(painter, rect.isValid() ? rect : localRect(), true, text);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, mPicture);
    painter->restore();
}

void ItemCompImage::onDoubleClicked()
{
    doubleClick();
}

void ItemCompImage::doubleClick()
{
    editImage();
}

void ItemCompImage::editImage()
{
    if (auto *inspector = qobject_cast<InspectorCompImage *>(inspectorComponent()))
        inspector->chooseNormalImage();
}
