/*
 * Measures and paints an image component in the layout designer. refreshContent() caches the key,
 * readability and natural size of the normal picture, and pictureRect() turns that size into the
 * framed box used both for the item's height and for painting. paintContent() draws the rendering
 * at hand and asks for a new one when the picture, border, screen or size differ from the last
 * request. When it arrives, onUpdateBg() repaints the item.
 */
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
    // The slot is passed by its text, so renaming onUpdateBg() or changing its parameters would
    // compile and then fail at run time.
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

// The height is that of the framed picture plus the top and bottom margins. With a width of 300,
// margins of 10, a border of 5 and a 1000 x 500 picture, the content is 280 wide, the picture 270
// x 135, its frame 145 high and the result 165.
double ItemCompImage::defaultHeight() const
{
    const DataCompImage *data = imageData();
    if (!data || data->images()->isEmpty())
        return qMin(150.0, width());
    const QSize size = data->images()->normal()->imageSize(Project::instance());
    // A picture whose size can't be read gets a square as high as the item is wide.
    if (!size.isValid())
        return width();
    const QVector<int> margin = data->externalMargin()->values(screenOrCurrent(-1));
    const QRectF content(0, 0, width() - margin.value(3) - margin.value(1), 0);
    // Side margins that use up the whole width leave no room for a picture, so the vertical
    // margins alone count.
    if (content.width() <= 0)
        return margin.value(0) + margin.value(2);
    return pictureRect(content).height() + margin.value(0) + margin.value(2);
}

void ItemCompImage::layoutChildren()
{
    ItemComponent::layoutChildren();
    // The height depends on the width, so the size is taken again after the base class has laid
    // out the children.
    updateSize();
}

QVector<int> ItemCompImage::borderWidths() const
{
    const DataCompImage *data = imageData();
    const QVector<int> widths = data ? data->border()->widthValues(screenOrCurrent(-1)) : QVector<int>();
    // One value stands for all four sides. Any other count than one or four gives zeros, so
    // callers can index 0 to 3 without a test.
    if (widths.size() == 1)
        return QVector<int>(4, widths.first());
    return widths.size() == 4 ? widths : QVector<int>(4, 0);
}

QRectF ItemCompImage::pictureRect(const QRectF &content) const
{
    const DataCompImage *data = imageData();
    // The cached size spares reading the file again, but it holds only for the key it was read
    // for. Before refreshContent() has seen a new key, the size comes from the picture reference.
    const QSize natural
        = !mPictureKey.isEmpty() && mPictureKey == (data ? data->images()->normal()->key() : QString())
        ? mPictureSize
        : (data ? data->images()->normal()->imageSize(Project::instance()) : QSize());
    // Besides an unknown size this catches a width of 0, which the ratio below would divide by.
    if (!natural.isValid() || natural.isEmpty())
        return content;
    // Sides in CSS order: top, right, bottom, left. The page's picture keeps its own size
    // (max-width 100%, height auto, the border counted in the width) and never grows.
    const QVector<int> border = borderWidths();
    const double across = border.value(3) + border.value(1);
    const double down = border.value(0) + border.value(2);
    double inner = natural.width();
    // A 100 x 50 picture with a border of 5 stays as it is in a content 280 wide and gives a box
    // of 110 x 60. If the border alone is wider than the content, the picture shrinks to 0 and the
    // box is just the border.
    if (inner + across > content.width())
        inner = qMax(0.0, content.width() - across);
    const double height = inner * natural.height() / natural.width();
    return QRectF(content.topLeft(), QSizeF(inner + across, height + down));
}

QString ItemCompImage::renderedLook() const
{
    const DataCompImage *data = imageData();
    if (!data)
        return QString();
    const int screen = screenOrCurrent(-1);
    QStringList parts = {mPictureKey, data->border()->color().name(QColor::HexArgb), QString::number(screen)};
    for (const int value : data->border()->widthValues(screen))
        parts << QString::number(value);
    // The mark keeps widths and radii apart: a width of 1 with radii 2 3 4 5 would otherwise read
    // the same as widths 1 2 3 4 with a radius of 5.
    parts << QStringLiteral("/");
    for (const int value : data->border()->radiusValues(screen))
        parts << QString::number(value);
    return parts.join(QLatin1Char(' '));
}

void ItemCompImage::refreshContent()
{
    ItemComponent::refreshContent();
    DataCompImage *data = imageData();
    const QString key = data ? data->images()->normal()->key() : QString();
    // The file is opened when the key changes and not at each refresh. A non-empty key also proves
    // that the record exists, which the lines below rely on.
    if (key != mPictureKey) {
        mPictureKey = key;
        const QString file = key.isEmpty() ? QString() : data->images()->normal()->filePath(Project::instance());
        QImageReader reader(file);
        mPictureReadable = !key.isEmpty() && reader.canRead();
        mPictureSize = mPictureReadable ? reader.size() : QSize();
    }
    mBackground->image()->setKey(key);
    // The next paint renders again, also a picture replaced under the same name.
    mRenderedLook.clear();
    update();
}

void ItemCompImage::paintContent(QPainter *painter, const QString &text)
{
    DataCompImage *data = imageData();
    if (!data || data->images()->isEmpty()) {
        ItemComponent::paintContent(painter, text);
        return;
    }
    // A key that changed in the record without a refresh is caught here, before readability and
    // size are used. The keys match afterwards, so the repaint this asks for does not refresh
    // again.
    if (mPictureKey != data->images()->normal()->key())
        refreshContent();
    const QRectF content = contentRect();
    if (!content.isValid() || !mPictureReadable) {
        paintPlaceholder(painter, content.isValid() ? content : localRect(), true, text);
        return;
    }
    const QRectF rect = pictureRect(content);
    const QVector<int> border = borderWidths();
    // The picture is scaled to the box inside the border, so that it fills it once.
    const QSize inner = rect.adjusted(border.value(3), border.value(0), -border.value(1), -border.value(2))
                            .size()
                            .toSize();
    // The size has to be set before paint() and refresh(), which both receive this background.
    mBackground->image()->transformation().setFixedSize(inner);
    const auto screen = BScreenDefinition::CodeBScreen(screenOrCurrent(-1));
    // A new size renders again; the last rendering stands in meanwhile.
    mPainter->paint(painter, rect, data->border(), screen, mBackground, true);
    // renderedLook() leaves the size out, so it is added here, as in "270x135"; a resize alone
    // then counts as a new look.
    const QString look = renderedLook() + QStringLiteral(" %1x%2").arg(inner.width()).arg(inner.height());
    if (look != mRenderedLook) {
        // The look is noted before the request, so that paints arriving while the rendering runs
        // do not ask for it again.
        mRenderedLook = look;
        mPainter->refresh(data->border(), screen, mBackground);
    }
}

void ItemCompImage::onUpdateBg()
{
    // The paint that follows finds the look unchanged and starts no new rendering, so the two do
    // not chase each other.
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
    // The cast gives null when no image inspector is there, and the double click then does
    // nothing.
    if (auto *inspector = qobject_cast<InspectorCompImage *>(inspectorComponent()))
        inspector->chooseNormalImage();
}
