#include "ItemGeneric.h"

#include "ContextDisplayLayout.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "PageLayoutScene.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/ItemGenericExplorer.h"

#include <QPainter>

ItemGeneric::ItemGeneric(QGraphicsItem *parent)
    : QGraphicsWidget(parent)
    , mSize(-1, 10)
{
}

ItemGeneric::~ItemGeneric()
{
    delete mData;
}

void ItemGeneric::loadBootstrapFromData(DataGeneric *)
{
}

void ItemGeneric::explore(ItemGenericExplorer *)
{
}

QString ItemGeneric::xmlDump(const char *rootTag, bool pretty, bool asDocument)
{
    const char *className = dataClassName();
    if (!className)
        return QString();
    const QString tag = rootTag ? QString::fromLatin1(rootTag) : QStringLiteral("dump");
    QString text;
    {
        ItemGenericExplorer explorer;
        explorer.openString(&text);
        explorer.setPretty(pretty);
        if (asDocument)
            explorer.startDocument(tag, QString::fromLatin1(className));
        else
            explorer.openTag(tag, QString::fromLatin1(className));
        explore(&explorer);
        explorer.closeTag(tag);
    }
    return text;
}

QString ItemGeneric::usualName(const char *) const
{
    return QStringLiteral("###");
}

const char *ItemGeneric::dataClassName() const
{
    return nullptr;
}

void ItemGeneric::updateSize()
{
    prepareGeometryChange();
    mSize.setHeight(defaultHeight());
}

bool ItemGeneric::isVisibleOnScreen(int screen)
{
    const BootstrapVisibilityProperties *record = visibilityProperties();
    return !record || record->isVisibleOnScreen(screenOrCurrent(screen));
}

BootstrapVisibilityProperties *ItemGeneric::visibilityProperties()
{
    return nullptr;
}

void ItemGeneric::setHiddenOnScreen(int screen, bool hide)
{
    BootstrapVisibilityProperties *record = visibilityProperties();
    if (!record || screen < 0 || screen > 3)
        return;
    const QMap<int, bool> current = record->hiddenFlagsMap();
    bool flags[4];
    for (int s = 0; s < 4; ++s)
        flags[s] = current.value(s);
    flags[screen] = hide;
    record->setHiddenFlags(flags);
    if (hide && screen == screenOrCurrent(-1)) {
        setSelected(false);
        setVisible(false);
    } else {
        setVisible(true);
    }
    if (ItemGeneric *parent = parentGeneric())
        parent->updateItemHeight();
}

QColor ItemGeneric::frameColor() const
{
    return QColor();
}

QList<ItemGeneric *> ItemGeneric::children() const
{
    return {};
}

double ItemGeneric::defaultHeight() const
{
    return 10;
}

void ItemGeneric::layoutChildren()
{
}

void ItemGeneric::updateLayoutUpwards()
{
    if (ItemGeneric *parent = parentGeneric())
        parent->updateItemHeight();
}

void ItemGeneric::updateItemHeight()
{
    updateLayoutUpwards();
}

ItemGeneric *ItemGeneric::parentGeneric() const
{
    return qobject_cast<ItemGeneric *>(parentObject());
}

void ItemGeneric::setWidth(double width)
{
    prepareGeometryChange();
    mSize.setWidth(width);
}

void ItemGeneric::paintFrame(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    QRectF frame = localRect();
    if (!qobject_cast<ItemComponent *>(this) && decorationsShown()) {
        QColor color = frameColor();
        if (isInsideBlocContainer())
            color.setAlphaF(0.4);
        color.setAlphaF(color.alphaF() * 0.3);
        QPen pen(color, 0);
        painter->setPen(pen);
        painter->drawRect(frame);
    }
    if (isSelected()) {
        if (!isExplodedView())
            frame.adjust(-1, -1, 1, 1);
        painter->setPen(QPen(frameColor(), 3.0));
        painter->drawRect(frame);
    }
    painter->restore();
}

void ItemGeneric::setData(MObject *data)
{
    if (data == mData)
        return;
    delete mData;
    mData = data;
}

PageLayoutScene *ItemGeneric::pageLayoutScene() const
{
    return qobject_cast<PageLayoutScene *>(scene());
}

ContextDisplayLayout *ItemGeneric::displayContext() const
{
    const PageLayoutScene *layoutScene = pageLayoutScene();
    return layoutScene ? layoutScene->displayContext() : nullptr;
}

bool ItemGeneric::isExplodedView() const
{
    const ContextDisplayLayout *context = displayContext();
    return context && context->isExplodedView();
}

int ItemGeneric::screenOrCurrent(int screen) const
{
    if (screen == -1 && pageLayoutScene())
        return PageLayoutScene::bScreen();
    return screen;
}

bool ItemGeneric::isVisibleOnScreenWithParents(int screen)
{
    const int wanted = screenOrCurrent(screen);
    for (ItemGeneric *item = this; item; item = item->parentGeneric()) {
        if (!item->isVisibleOnScreen(wanted))
            return false;
    }
    return true;
}

void ItemGeneric::setParentGeneric(ItemGeneric *parent)
{
    setParentItem(parent);
    setParent(parent);
}

bool ItemGeneric::isInBlocContainer() const
{
    return qobject_cast<ItemBlocContainer *>(parentGeneric()) != nullptr;
}

bool ItemGeneric::isInsideBlocContainer() const
{
    for (ItemGeneric *item = parentGeneric(); item; item = item->parentGeneric()) {
        if (qobject_cast<ItemBlocContainer *>(item))
            return true;
    }
    return false;
}

bool ItemGeneric::isInsideSubPage() const
{
    for (ItemGeneric *item = parentGeneric(); item; item = item->parentGeneric()) {
        if (item->inherits("ItemCompSubPage"))
            return true;
    }
    return false;
}

bool ItemGeneric::decorationsShown()
{
    return !isInsideSubPage() && isExplodedView() && isVisibleOnScreenWithParents(-1)
        && (flags() & QGraphicsItem::ItemIsSelectable);
}

QString ItemGeneric::elementId() const
{
    if (auto *part = qobject_cast<DataGeneric_nr *>(mData))
        return part->elementId();
    return QString();
}

void ItemGeneric::drawDimensionLine(QPainter *painter, const QRectF &rect, Qt::Orientation orientation,
                                    const QString &text, const QColor &color)
{
    painter->save();
    painter->setPen(QPen(color, 0));
    const double tick = 4;
    if (orientation == Qt::Vertical) {
        const double x = rect.center().x();
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        painter->drawLine(QPointF(x - tick, rect.top()), QPointF(x + tick, rect.top()));
        painter->drawLine(QPointF(x - tick, rect.bottom()), QPointF(x + tick, rect.bottom()));
        const QRectF textRect(x + tick + 2, rect.top(), qMax(rect.width() / 2 - tick - 2, 1.0), rect.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        const double y = rect.center().y();
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        painter->drawLine(QPointF(rect.left(), y - tick), QPointF(rect.left(), y + tick));
        painter->drawLine(QPointF(rect.right(), y - tick), QPointF(rect.right(), y + tick));
        const QRectF textRect(rect.left(), rect.top(), rect.width(), qMax(rect.height() / 2 - tick, 1.0));
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignBottom, text);
    }
    painter->restore();
}

QRectF ItemGeneric::boundingRect() const
{
    return localRect().adjusted(-20, -20, 20, 20);
}

QPainterPath ItemGeneric::shape() const
{
    QPainterPath path;
    path.addRect(0, 0, width() + 3, height() + 3);
    return path;
}

void ItemGeneric::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintFrame(painter, option, widget);
}

void ItemGeneric::refreshChildsComponents()
{
}

void ItemGeneric::setHeight(qreal height)
{
    if (height == mSize.height())
        return;
    prepareGeometryChange();
    mSize.setHeight(height);
}
