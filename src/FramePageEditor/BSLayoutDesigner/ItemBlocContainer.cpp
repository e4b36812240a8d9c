/*
 * Nests a container inside a row: the row sees a bloc with its own weight record, while contents
 * and layout come from the inner container. Widths are handed down, heights are taken from the
 * container and then reported upwards. The bloc owns the container until takeContainer() gives it
 * up, and the methods here cope with having none.
 */
#include "ItemBlocContainer.h"

#include "ItemContainer.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/ItemGenericExplorer.h"

ItemBlocContainer::ItemBlocContainer(QGraphicsItem *parent)
    : ItemBloc(parent)
{
    connect(this, &ItemBlocContainer::backgroundChanged, this, &ItemBlocContainer::onBackgroundChanged);
    updateSize();
}

void ItemBlocContainer::loadBootstrapFromData(DataGeneric *data)
{
    // Copies the values into the bloc's own record, so later changes to the data do not reach it;
    // data of another class is ignored.
    if (auto *bloc = qobject_cast<DataBlocContainer *>(data))
        mBlocProperties = *bloc->blocBootstrapProperties();
}

void ItemBlocContainer::explore(ItemGenericExplorer *explorer)
{
    ItemBloc::explore(explorer);
    explorer->writeRecord(mBlocProperties);
    // "cont" stands one level deeper than the bloc's own members.
    explorer->shiftDepth(1);
    explorer->openTag(QStringLiteral("cont"), QStringLiteral("DataContainer"));
    if (mContainer)
        mContainer->explore(explorer);
    explorer->closeTag(QStringLiteral("cont"));
    // Undoes the shift made above, so that what the explorer writes next is back at the bloc's
    // depth.
    explorer->shiftDepth(-1);
}

QString ItemBlocContainer::usualName(const char *context) const
{
    return context ? QStringLiteral("###") : tr("SubBox usual name");
}

const char *ItemBlocContainer::dataClassName() const
{
    return "DataBlocContainer";
}

void ItemBlocContainer::renewIds()
{
    ItemBloc::renewIds();
    if (mContainer)
        mContainer->renewIds();
}

QColor ItemBlocContainer::frameColor() const
{
    return QColor(QStringLiteral("#AD5615"));
}

QList<ItemGeneric *> ItemBlocContainer::children() const
{
    if (!mContainer)
        return {};
    return {mContainer};
}

double ItemBlocContainer::defaultHeight() const
{
    return mContainer ? mContainer->defaultHeight() : 0;
}

void ItemBlocContainer::layoutChildren()
{
    if (!mContainer)
        return;
    setWidth(mContainer->width());
    mContainer->layoutChildren();
}

void ItemBlocContainer::updateItemHeight()
{
    if (mContainer) {
        // The container must settle its height first, because the bloc copies it on the next line.
        mContainer->updateItemHeight();
        setHeight(mContainer->height());
    }
    updateLayoutUpwards();
}

void ItemBlocContainer::setWidth(double width)
{
    ItemBloc::setWidth(width);
    if (mContainer)
        mContainer->setWidth(width);
}

void ItemBlocContainer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // The base paint is not called, so the bloc draws a frame but no alignment marks, and nothing
    // at all inside a sub-page.
    if (!isInsideSubPage())
        paintFrame(painter, option, widget);
}

void ItemBlocContainer::setContainer(ItemContainer *container)
{
    // Passing the current container again must stop here, or it would be deleted and then used.
    if (container == mContainer)
        return;
    delete mContainer;
    mContainer = container;
    if (!container)
        return;
    container->setParentGeneric(this);
    container->setFlag(QGraphicsItem::ItemIsSelectable, false);
}

ItemContainer *ItemBlocContainer::takeContainer()
{
    ItemContainer *container = mContainer;
    // Cleared so that a later setContainer() does not delete the container now held by the caller.
    mContainer = nullptr;
    if (container) {
        container->setParentGeneric(nullptr);
        container->setFlag(QGraphicsItem::ItemIsSelectable, true);
    }
    return container;
}

int ItemBlocContainer::blocCount() const
{
    return mContainer ? mContainer->blocCount() : 0;
}

void ItemBlocContainer::refreshChildsComponents()
{
    if (mContainer)
        mContainer->refreshChildsComponents();
}

void ItemBlocContainer::onBackgroundChanged()
{
    if (mContainer)
        mContainer->onBackgroundChanged();
}
