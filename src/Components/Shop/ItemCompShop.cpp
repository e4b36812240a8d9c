/*
 * Draws the shop in the layout designer as a dashed frame around a picture of the chosen kind, and
 * creates the data and inspector that go with it. Both pictures are loaded once at construction
 * and painting picks one from the data's current type, so a change of type needs just a repaint.
 * The scaled copy is kept between paints to spare the smooth scaling.
 */
#include "ItemCompShop.h"

#include "DataCompShop.h"
#include "InspectorCompShop.h"
#include "src/Shell/AppBundledResourceMgr.h"

#include <QPainter>

ItemCompShop::ItemCompShop(QGraphicsItem *parent)
    : ItemComponent(parent)
{
    const QString folder = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesPreview);
    mMarketplacePicture.load(folder + DataCompShop::offlinePicture());
    mEcwidPicture.load(folder + DataCompShop::ecwidPicture());
}

double ItemCompShop::defaultHeight() const
{
    return DataCompShop::shopHeight();
}

void ItemCompShop::layoutChildren()
{
    ItemComponent::layoutChildren();
    updateSize();
}

DataComponent *ItemCompShop::newData() const
{
    return new DataCompShop;
}

InspectorComponent *ItemCompShop::newInspector() const
{
    return new InspectorCompShop;
}

void ItemCompShop::paintContent(QPainter *painter, const QString &)
{
    const QRectF rect = contentRect();
    if (!rect.isValid()) {
        paintInvalidContent(painter, localRect());
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen frame{QColor(QStringLiteral("#62a5a9"))};
    frame.setWidth(3);
    frame.setCapStyle(Qt::RoundCap);
    frame.setStyle(Qt::DashLine);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->setRenderHint(QPainter::Antialiasing, true);

    const auto *data = dataAs<DataCompShop>();
    // Without data the kind is -1, which matches no picture, and the frame stands alone.
    const int kind = data ? data->typeShop() : -1;
    const QImage *picture = kind == DataCompShop::MarketplaceShop ? &mMarketplacePicture
                            : kind == DataCompShop::EmbeddedShop  ? &mEcwidPicture
                                                                  : nullptr;
    // Keeps 50 units free on each side: a rect of 400 x 300 leaves 300 x 200. At 100 or less in
    // one direction no picture is drawn.
    const QSize room = (rect.size() - QSizeF(100, 100)).toSize();
    if (picture && !picture->isNull() && room.width() > 0 && room.height() > 0) {
        const QSize fitted = picture->size().scaled(room, Qt::KeepAspectRatio);
        if (mScaledFor != fitted || mScaledKind != kind) {
            // A 600 x 400 picture in a room of 300 x 200 is fitted to 300 x 200 but kept at 600 x
            // 400, so that it stays sharp when the view is enlarged.
            mScaled = picture->scaled(fitted * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            mScaledFor = fitted;
            mScaledKind = kind;
        }
        QRectF target{QPointF(0, 0), QSizeF(fitted)};
        target.moveCenter(rect.center());
        painter->drawImage(target, mScaled);
        painter->setOpacity(0.6);
        painter->setPen(QPen(Qt::lightGray, 1));
        painter->drawRect(target);
    }
    painter->restore();
}
