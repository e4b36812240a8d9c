/*
 * Displays one page component and owns its data object, on which names, visibility, Bootstrap
 * settings and the placeholder depend. Painting draws the bloc's frame and marks first, then the
 * content area inside the margins, where an empty component gets its icon and name. Refreshing
 * reloads the content, adjusts the size if a placeholder is needed and passes the layout change
 * upwards. Subclasses supply the content by overriding the mostly empty hooks. Without data the
 * methods fall back to neutral answers, so an item can exist before setDataComponent() is called.
 */
#include "ItemComponent.h"

#include "DroppingManager.h"
#include "ItemBlocContainer.h"
#include "ItemContainer.h"
#include "ItemPageLayout.h"
#include "ItemRow.h"
#include "PageLayoutScene.h"
#include "platform/log/Log.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/Localized/LocalizedData.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/FramePageEditor/Inspector/BoxModelTools.h"
#include "src/FramePageEditor/Inspector/InspectorComponent.h"
#include "src/common/Theme/GuiTheme.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPainterPath>

#include <memory>

// Shared by all component items and keyed by class key. Icons are inserted at cost 1, so up to 100
// of them are kept.
QCache<QString, QPixmap> ItemComponent::sComponentIconCache(100);
QColor ItemComponent::sPlaceholderTop;
QColor ItemComponent::sPlaceholderBottom;
QColor ItemComponent::sHighlightTop;
QColor ItemComponent::sHighlightBottom;

ItemComponent::ItemComponent(QGraphicsItem *parent)
    : ItemBloc(parent)
{
    // The shared colours are invalid until the first component item is built, which sets them for
    // all later ones.
    if (!sPlaceholderTop.isValid()) {
        sPlaceholderTop = QColor(5, 95, 192, 76);
        sPlaceholderBottom = QColor(5, 95, 192, 76);
        sHighlightTop = QColor(0, 188, 0, 51);
        sHighlightBottom = QColor(0, 188, 0, 51);
    }
    setCursor(Qt::SizeAllCursor);
    mRepaintTimer.setSingleShot(true);
    // With an interval of 0 the timer fires once control returns to the event loop, so several
    // updatePainting() calls in a row end in one update.
    mRepaintTimer.setInterval(0);
    connect(&mRepaintTimer, &QTimer::timeout, this, &ItemComponent::delayed_updatePainting);
    updateSize();
}

ItemComponent::~ItemComponent()
{
    delete mDataComponent;
}

void ItemComponent::loadBootstrapFromData(DataGeneric *data)
{
    auto *source = qobject_cast<DataComponent *>(data);
    // Only the Bootstrap record is taken over; the rest of the component's data stays as it is.
    if (!source || !mDataComponent || source == mDataComponent)
        return;
    *mDataComponent->blocBootstrapProperties() = *source->blocBootstrapProperties();
}

QString ItemComponent::xmlDump(const char *rootTag, bool pretty, bool asDocument, bool *ok)
{
    // Without its data the component has nothing to give: an empty text would leave it out.
    if (ok)
        *ok = mDataComponent != nullptr;
    if (!mDataComponent)
        return QString();
    const QString tag = rootTag ? QString::fromLatin1(rootTag) : QStringLiteral("dump");
    return mDataComponent->toString(tag, pretty, asDocument, ok);
}

QString ItemComponent::usualName(const char *) const
{
    return mDataComponent ? mDataComponent->displayName(0) : QString();
}

const char *ItemComponent::dataClassName() const
{
    return mDataComponent ? mDataComponent->metaObject()->className() : nullptr;
}

bool ItemComponent::isVisibleOnScreen(int screen)
{
    // A component without data counts as visible, so that it is not skipped in its row.
    return !mDataComponent || mDataComponent->isVisibleOnScreen(screenOrCurrent(screen));
}

QColor ItemComponent::frameColor() const
{
    return GuiTheme::colorDropBlue();
}

double ItemComponent::defaultHeight() const
{
    // An empty component gets 40 to make room for its placeholder, others start from 10.
    return mDataComponent && mDataComponent->needsPlaceholderHeight() ? 40 : 10;
}

void ItemComponent::layoutChildren()
{
    updateLayoutUpwards();
}

bool ItemComponent::insertChild(ItemGeneric *)
{
    return true;
}

void ItemComponent::paintFrame(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    ItemBloc::paintFrame(painter, option, widget);
    if (!mDataComponent || !mDataComponent->isAnchorActive())
        return;
    // Loaded when an active anchor is first painted and kept for later paints. It is held at up to
    // 50 pixels but drawn at 25, which leaves detail for enlarged views.
    if (mAnchorIcon.isNull()) {
        mAnchorIcon = QPixmap(QStringLiteral(":/PageEditor/Anchor.png"))
                          .scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Keeps the icon 6 units from the top and right edges: at width 200 it covers 169 to 194
    // across and 6 to 31 down.
    const QPoint topRight(qRound(width()) - 6, 6);
    const QRect target(topRight.x() - 25, topRight.y(), 25, 25);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, mAnchorIcon);
    painter->restore();
}

BlocBootstrapProperties *ItemComponent::blocProperties()
{
    return mDataComponent ? mDataComponent->blocBootstrapProperties() : nullptr;
}

void ItemComponent::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    ItemBloc::paint(painter, option, widget);
    paintContent(painter, mDataComponent ? mDataComponent->displayName(2) : QString());
}

bool ItemComponent::needsPlaceholder() const
{
    return !mDataComponent || mDataComponent->needsPlaceholderHeight();
}

bool ItemComponent::hasLanguageData() const
{
    if (!mDataComponent)
        return false;
    // Whether the kind has language data shows only by asking for a new object; the trial object
    // is deleted on return.
    const std::unique_ptr<LocalizedData> made(mDataComponent->newLangData());
    return made != nullptr;
}

bool ItemComponent::acceptDrop(DroppingManager *manager, DataGeneric *dragged, QGraphicsSceneDragDropEvent *event)
{
    // A caller may pass no manager, in which case the scene's own is used. Without a manager or an
    // event nothing is shown, yet the drop is still accepted.
    if (!manager) {
        PageLayoutScene *layoutScene = pageLayoutScene();
        manager = layoutScene ? layoutScene->droppingManager() : nullptr;
    }
    if (!manager || !event)
        return true;
    // The pointer's half decides the insert position: at height 80, a pointer at 50 gives index 1
    // and one at 40 gives 0. The band itself stays at the top edge either way.
    const bool below = mapFromScene(event->scenePos()).y() > height() / 2;
    QRectF band(scenePos(), size());
    band.setHeight(8);
    manager->dropRect = band;
    manager->insertIndex = below ? 1 : 0;
    manager->showIndicator(dragged, band);
    return true;
}

void ItemComponent::prepareForSave()
{
}

void ItemComponent::paintContent(QPainter *painter, const QString &text)
{
    // Margins larger than the item make this rectangle invalid, and the crossed outline then takes
    // the place of any content.
    const QRectF r = contentRect();
    if (!r.isValid()) {
        paintInvalidContent(painter, localRect());
        return;
    }
    if (needsPlaceholder())
        paintPlaceholder(painter, r, false, text);
}

ItemComponent::RefreshReasons ItemComponent::refreshReasons() const
{
    // By default a component refreshes only when the page is built; a kind that depends on
    // language, screen or styles has to override this.
    return PageBuilt;
}

void ItemComponent::onReturnPressed()
{
}

InspectorComponent *ItemComponent::newInspector() const
{
    return nullptr;
}

void ItemComponent::copyComponent()
{
    SLLOG(LogInfo) << itemClassName() + QStringLiteral(" was copied !");
    if (!mDataComponent)
        return;
    mDataComponent->copyComponent();
    mDataComponent->renewId();
}

void ItemComponent::refreshFor(RefreshReasons)
{
    // The content comes first, since whether a placeholder is needed may depend on it; the layout
    // above is told last, when the size is settled. The default treats all reasons alike.
    refreshContent();
    if (needsPlaceholder())
        updateSize();
    updateLayoutUpwards();
}

void ItemComponent::onClicked()
{
}

void ItemComponent::onDoubleClicked()
{
}

int ItemComponent::doubleClickDelay() const
{
    return 0;
}

void ItemComponent::refreshContent()
{
}

void ItemComponent::setDataComponent(DataComponent *data)
{
    // Setting the same object again must not reach the delete below, which would leave the item
    // with a dangling pointer.
    if (data == mDataComponent)
        return;
    delete mDataComponent;
    mDataComponent = data;
    // The default height depends on the data, so the size is worked out again for the new object.
    updateSize();
}

QRectF ItemComponent::contentRect() const
{
    QRectF rect = localRect();
    auto *margin = qobject_cast<ComponentMargin *>(
        BoxModelTools::propertyOfItem(const_cast<ItemComponent *>(this), BoxModelTools::ExternalMargin));
    if (!margin)
        return rect;
    const QVector<int> values = margin->values(screenOrCurrent(-1));
    // The values stand in the order top, right, bottom, left, and a missing one counts as 0. An
    // item of 200 by 100 with 10, 5, 10, 20 keeps a content area of 175 by 80 starting at 20, 10.
    rect.adjust(values.value(3), values.value(0), -values.value(1), -values.value(2));
    return rect;
}

// Starts from the scene's language and lets the owner page's forced language replace it. A missing
// scene gives an empty string, a missing page the scene's language.
QString ItemComponent::lang() const
{
    const PageLayoutScene *layoutScene = pageLayoutScene();
    if (!layoutScene) {
        SLLOG(LogProgrammingError) << QStringLiteral("scene()->lang  sc==0");
        return QString();
    }
    QString language = layoutScene->lang();

    // The owner page: that of the outermost container above the item, or of the sub-page
    // component showing it (which publishes it as its "page" property).
    Page *page = nullptr;
    const ItemRow *row = parentRow();
    ItemContainer *container = row ? row->parentContainerItem() : nullptr;
    // Each turn leaves one nested bloc container for the container around it. A component two bloc
    // containers deep takes two turns to reach the outermost container, whose parent object leads
    // to the page.
    while (container && container->parentBlocContainer()) {
        ItemBlocContainer *bloc = container->parentBlocContainer();
        ItemContainer *outer = bloc->parentContainer();
        if (!outer)
            break;
        container = outer;
    }
    QGraphicsObject *holder = container ? container->parentObject() : nullptr;
    // The sub-page item is recognised by class name and read through its property, so its type
    // need not be known here.
    if (holder && holder->inherits("ItemCompSubPage"))
        page = qobject_cast<Page *>(holder->property("page").value<QObject *>());
    else if (auto *pageLayout = qobject_cast<ItemPageLayout *>(holder))
        page = pageLayout->page();
    if (!page) {
        SLLOG(LogProgrammingError) << QStringLiteral("scene()->lang  page==0");
        return language;
    }
    const QString forced = page->forcedLang();
    return forced.isEmpty() ? language : forced;
}

LocalizedData *ItemComponent::langData(bool create) const
{
    // Null when there is no data, so callers have to check the result even when they ask for
    // creation.
    return mDataComponent ? mDataComponent->getOrCreateLangData(lang(), create) : nullptr;
}

bool ItemComponent::isLangDataEmpty() const
{
    // Passes false, since merely asking whether the data is empty should not request a new entry.
    const LocalizedData *data = langData(false);
    return !data || data->isEmpty();
}

void ItemComponent::activateAnchor()
{
    if (!mDataComponent)
        return;
    mDataComponent->anchor()->setActive(true);
    mDataComponent->anchor()->setName(tr("My anchor"));
}

bool ItemComponent::usesEntity(const QString &className, const QString &key) const
{
    if (!mDataComponent)
        return false;
    ExplorationCache cache(Project::instance());
    const QList<EntityRef *> found = EntitiesRetreiver::retrieveFrom(mDataComponent, &cache);
    const QByteArray name = className.toLatin1();
    for (const EntityRef *reference : found) {
        // The class test also accepts derived reference classes, and an empty key matches every
        // key of that class.
        if (reference->inherits(name.constData()) && (key.isEmpty() || key == reference->key()))
            return true;
    }
    return false;
}

void ItemComponent::handleDoubleClick()
{
    const int delay = doubleClickDelay();
    // A delay below 1 runs the handler at once, within this call.
    if (delay < 1) {
        onDoubleClicked();
        return;
    }
    // Bound to this item, so Qt drops the pending call if the item is destroyed before the delay
    // ends.
    QTimer::singleShot(delay, this, &ItemComponent::doubleClickdelayed);
}

InspectorComponent *ItemComponent::inspectorComponent() const
{
    if (!scene())
        return nullptr;
    // The inspector dock lives in the editor's window beside the view and holds one component
    // inspector bound to a live item at a time; others may wait there for deletion.
    const QList<QGraphicsView *> views = scene()->views();
    for (QGraphicsView *view : views) {
        const QList<InspectorComponent *> inspectors = view->window()->findChildren<InspectorComponent *>();
        for (InspectorComponent *inspector : inspectors) {
            // An inspector without an item is not bound to a component, so the search goes on to
            // the next one.
            if (inspector->item())
                return inspector;
        }
    }
    return nullptr;
}

QPixmap ItemComponent::componentIcon()
{
    const QString key = classKey(itemClassName());
    if (QPixmap *cached = sComponentIconCache.object(key))
        return *cached;
    // A file that cannot be loaded gives a null pixmap. It is cached as well, so the load is not
    // tried again while the entry stays, and callers have to test for null.
    auto *icon = new QPixmap(QStringLiteral(":/Components/toolbar/") + key + QStringLiteral(".png"));
    static const QStringList darkIcons = {QStringLiteral("Video"), QStringLiteral("Audio"), QStringLiteral("CodeQR"),
                                          QStringLiteral("Html")};
    if (darkIcons.contains(key) && !icon->isNull())
        ImageUtils::colorize(*icon, Qt::black);
    // The cached pixmaps must go before the application does.
    static const bool clearedAtExit = [] {
        qAddPostRoutine([] { sComponentIconCache.clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit)
    const QPixmap copy = *icon;
    // The cache takes ownership and may delete the pixmap, so the return value was copied
    // beforehand.
    sComponentIconCache.insert(key, icon, 1);
    return copy;
}

// Places icon and name side by side as one group centred in the rectangle. For a rectangle 200
// wide, a square icon of 25 and a text 60 wide, the padded text takes 68 and the group 93. The
// icon then starts at 53.5 and the text box at 78.5.
ItemComponent::PlaceholderLayout ItemComponent::placeholderLayout(const QRectF &rect, const QString &text,
                                                                  const QSize &iconSize, const QFont &font)
{
    PlaceholderLayout layout;
    if (iconSize.isValid()) {
        QSizeF maximum(25, 25);
        // Small rectangles shrink the limit to leave 10 units on each side: 40 by 30 allows 20 by
        // 10. If a side is 20 or less, the box becomes invalid and the text is laid out without an
        // icon.
        if (25 > rect.width() - 20 || 25 > rect.height() - 20)
            maximum = QSizeF(rect.width() - 20, rect.height() - 20);
        layout.iconBox = QRectF(QPointF(0, 0), QSizeF(iconSize).scaled(maximum, Qt::KeepAspectRatio));
    }
    const bool hasIcon = layout.iconBox.isValid();
    // Reserves the 4 units of padding that are added on both sides of the text below.
    int available = int(rect.width() - 8);
    if (hasIcon)
        available -= int(layout.iconBox.width());
    const QFontMetricsF metrics(font);
    layout.text = metrics.elidedText(text, Qt::ElideRight, available);

    const QRectF textBounds = metrics.boundingRect(rect, Qt::AlignCenter, layout.text).adjusted(-4, -4, 4, 4);
    const double iconWidth = hasIcon ? layout.iconBox.width() : 0;
    QRectF group(0, 0, textBounds.width() + iconWidth, textBounds.height());
    group.moveCenter(rect.center());
    if (hasIcon) {
        layout.iconBox.moveCenter(rect.center());
        layout.iconBox.moveLeft(group.left());
    }
    layout.textBox = textBounds;
    layout.textBox.moveCenter(rect.center());
    layout.textBox.adjust(-4, -4, 4, 4);
    // The box moves to the icon's right edge only after it has been widened, so the extra padding
    // does not overlap the icon.
    layout.textBox.moveLeft(hasIcon ? layout.iconBox.right() : group.left());
    return layout;
}

void ItemComponent::paintPlaceholder(QPainter *painter, const QRectF &rect, bool highlighted, const QString &text)
{
    if (!rect.isValid())
        return;
    painter->save();
    const QPixmap icon = componentIcon();

    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, highlighted ? sHighlightTop : sPlaceholderTop);
    gradient.setColorAt(1, highlighted ? sHighlightBottom : sPlaceholderBottom);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    QPainterPath path;
    path.addRoundedRect(rect, 4, 4);
    painter->fillPath(path, gradient);
    painter->setBrush(Qt::NoBrush);

    if (!text.isEmpty()) {
        QFont font = painter->font();
        font.setPixelSize(13);
        painter->setFont(font);
        painter->setPen(Qt::black);
        const PlaceholderLayout layout =
            placeholderLayout(rect, text, icon.isNull() ? QSize() : icon.size(), font);
        painter->drawText(layout.textBox, Qt::AlignCenter, layout.text);
        if (layout.iconBox.isValid())
            painter->drawPixmap(layout.iconBox.toRect(), icon);
    } else if (!icon.isNull()) {
        QSizeF maximum(50, 50);
        // Without a name the icon may be up to 50 units large, with the same 10 unit border. A
        // rectangle of 60 by 100 limits it to 40 by 80, so a square icon is drawn at 40.
        if (50 > rect.width() - 20 || 50 > rect.height() - 20)
            maximum = QSizeF(rect.width() - 20, rect.height() - 20);
        QRectF box(QPointF(0, 0), QSizeF(icon.size()).scaled(maximum, Qt::KeepAspectRatio));
        box.moveCenter(rect.center());
        if (box.isValid())
            painter->drawPixmap(box.toRect(), icon);
    }
    painter->restore();
}

void ItemComponent::paintInvalidContent(QPainter *painter, const QRectF &rect)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::lightGray));
    painter->drawRect(rect);
    painter->setPen(QPen(Qt::red));
    painter->drawLine(rect.topLeft(), rect.bottomRight());
    painter->restore();
}

void ItemComponent::updatePainting()
{
    // Starting a timer that is already running restarts it, which is how repeated requests merge
    // into one repaint.
    mRepaintTimer.start();
}

void ItemComponent::refreshComponent()
{
    // Follows the same order as refreshFor() but needs no reason, and as a slot it can be
    // connected to signals.
    refreshContent();
    if (needsPlaceholder())
        updateSize();
    updateLayoutUpwards();
}

void ItemComponent::delayed_updatePainting()
{
    update();
}

void ItemComponent::doubleClickdelayed()
{
    onDoubleClicked();
}
