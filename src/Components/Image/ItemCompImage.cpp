#include "ItemCompImage.h"

#include "BootstrapImageRef.h"
#include "DataCompImage.h"
#include "InspectorCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/WebSynchronization/Renderer/ItemContainerPainterHelper.h"

#include <QImageReader>
#include <QPainter>

ItemCompImage::ItemCompImage(QGraphicsItem *parent)
    : ItemComponent(parent)
    , mBackground(new ComponentBackground(this))
    , mPainter(new ItemContainerPainterHelper(this))
{
    // Shown at the size it is given: the size of the picture inside the border.
    mBackground->setType(ComponentBackground::ImageBackground);
    mBackground->setDisplayMode(ComponentBackground::Constant);
    mPainter->setNotifyTarget(this, SLOT(onUpdateBg()));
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

QSize ItemCompImage::pictureSize(const QRectF &content) const
{
    const DataCompImage *data = imageData();
    // Sides in CSS order: top, right, bottom, left.
    const QVector<int> border = data ? data->border()->widthValues(screenOrCurrent(-1)) : QVector<int>();
    return content.adjusted(border.value(3), border.value(0), -border.value(1), -border.value(2)).size().toSize();
}

void ItemCompImage::refreshContent()
{
    ItemComponent::refreshContent();
    DataCompImage *data = imageData();
    const QString key = data ? data->images()->normal()->key() : QString();
    if (key != mPictureKey) {
        mPictureKey = key;
        mPictureReadable
            = !key.isEmpty() && QImageReader(data->images()->normal()->filePath(Project::instance())).canRead();
    }
    mBackground->image()->setKey(key);
    mBackground->image()->setFixedSize(pictureSize(contentRect()));
    if (data && mPictureReadable)
        mPainter->refresh(data->border(), BScreenDefinition::CodeBScreen(screenOrCurrent(-1)), mBackground);
    update();
}

void ItemCompImage::paintContent(QPainter *painter, const QString &text)
{
    DataCompImage *data = imageData();
    if (!data || data->images()->isEmpty()) {
        ItemComponent::paintContent(painter, text);
        return;
    }
    if (mPictureKey != data->images()->normal()->key())
        refreshContent();
    const QRectF rect = contentRect();
    if (!rect.isValid() || !mPictureReadable) {
        paintPlaceholder(painter, rect.isValid() ? rect : localRect(), true, text);
        return;
    }
    // A new size renders again; the last rendering stands in meanwhile.
    mBackground->image()->setFixedSize(pictureSize(rect));
    mPainter->paint(painter, rect, data->border(), BScreenDefinition::CodeBScreen(screenOrCurrent(-1)), mBackground,
                    true);
}

void ItemCompImage::onUpdateBg()
{
    update();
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
