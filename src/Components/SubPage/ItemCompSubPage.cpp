/*
 * Embeds the first container of another page as unselectable items inside this one. Loading opens
 * the page, lets its layout build the items and moves the container under this item; the hidden
 * layout item and the page are kept alongside until the next load or the end of this item. Width
 * is passed down to the container and height is taken from it. Without a container, the item falls
 * back to a placeholder.
 */
#include "ItemCompSubPage.h"

#include "DataCompSubPage.h"
#include "InspectorCompSubPage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"

namespace {

// Items are built on the GUI thread only, one page inside the other.
QStringList &chain()
{
    static QStringList keys;
    return keys;
}

// With eight keys on the chain, a ninth nested page is refused.
const int MaxDepth = 8;

void makeUnselectable(ItemGeneric *item)
{
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    const QList<ItemGeneric *> children = item->children();
    for (ItemGeneric *child : children)
        makeUnselectable(child);
}

} // namespace

ItemCompSubPage::ItemCompSubPage(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

ItemCompSubPage::~ItemCompSubPage()
{
    // The container and the layout are child items and go with this one; the page was created
    // without a parent and must be deleted here.
    delete mPage;
}

QStringList ItemCompSubPage::includeChain()
{
    return chain();
}

DataComponent *ItemCompSubPage::newData() const
{
    return new DataCompSubPage;
}

InspectorComponent *ItemCompSubPage::newInspector() const
{
    return new InspectorCompSubPage;
}

QColor ItemCompSubPage::frameColor() const
{
    return QColor(QStringLiteral("#6F35F6"));
}

QList<ItemGeneric *> ItemCompSubPage::children() const
{
    if (!mContainer)
        return {};
    return {mContainer.data()};
}

void ItemCompSubPage::layoutChildren()
{
    if (!mContainer) {
        ItemComponent::layoutChildren();
        return;
    }
    setWidth(mContainer->width());
    mContainer->layoutChildren();
}

void ItemCompSubPage::updateItemHeight()
{
    if (mContainer) {
        // The container's height must be settled before it is copied here, and both before the
        // layout above is updated.
        mContainer->updateItemHeight();
        setHeight(mContainer->height());
    } else {
        updateSize();
    }
    updateLayoutUpwards();
}

void ItemCompSubPage::setWidth(double width)
{
    ItemComponent::setWidth(width);
    if (mContainer)
        mContainer->setWidth(width);
}

bool ItemCompSubPage::needsPlaceholder() const
{
    return !mContainer;
}

void ItemCompSubPage::refreshContent()
{
    ItemComponent::refreshContent();
    if (mContainer)
        mContainer->refreshChildsComponents();
}

void ItemCompSubPage::onDelayedRefresh()
{
    refreshContent();
}

void ItemCompSubPage::paintContent(QPainter *painter, const QString &text)
{
    if (mContainer)
        return;
    const QRectF rect = contentRect();
    paintPlaceholder(painter, rect.isValid() ? rect : localRect(), false, text);
}

void ItemCompSubPage::onDoubleClicked()
{
    doubleClick();
}

void ItemCompSubPage::doubleClick()
{
    editSubPage();
}

void ItemCompSubPage::editSubPage()
{
    if (auto *inspector = qobject_cast<InspectorCompSubPage *>(inspectorComponent()))
        inspector->selectPage();
}

void ItemCompSubPage::clearSubPage()
{
    const bool had = mContainer || mLayout || mPage;
    // These are QPointers: each turns null when its object is deleted, so clearing again, or after
    // an object went away by other means, does no harm.
    delete mContainer;
    delete mLayout;
    delete mPage;
    if (had)
        setHeight(defaultHeight());
}

bool ItemCompSubPage::loadSubPage(DataCompSubPage *data)
{
    // Clearing first means that a refused or failed load leaves the placeholder, not the former
    // page.
    clearSubPage();
    const QString key = data ? data->subPageKey() : QString();
    if (key.isEmpty() || key == CurrentPageManager::instance()->currentPageKey() || chain().contains(key)
        || chain().size() >= MaxDepth)
        return false;
    Project *project = Project::instance();
    auto *page = new Page;
    // openByKey refuses absolute keys and "..": no page is read from outside the project.
    if (!project || !page->openByKey(project, key) || !page->layout()) {
        delete page;
        return false;
    }
    // Building the layout can create sub-page items that load in turn and check this chain, so the
    // key has to be on it for exactly the time of the build.
    chain().append(key);
    ItemGeneric *layout = page->layout()->buildItem();
    chain().removeLast();
    const QList<ItemGeneric *> layoutChildren = layout ? layout->children() : QList<ItemGeneric *>();
    auto *container = layoutChildren.isEmpty() ? nullptr : qobject_cast<ItemContainer *>(layoutChildren.first());
    if (!container) {
        delete layout;
        delete page;
        return false;
    }
    // Stacked behind its parent, so that what this item paints stays on top of the embedded page.
    container->setFlag(QGraphicsItem::ItemStacksBehindParent, true);
    makeUnselectable(container);
    container->setParentGeneric(this);
    layout->setParent(this);
    layout->setParentItem(this);
    layout->hide();
    container->setParentItem(this);
    mLayout = layout;
    mContainer = container;
    mPage = page;
    // setWidth passes the width on to the container only because mContainer is set by now.
    if (scene()) {
        setWidth(width());
        mContainer->layoutChildren();
    }
    return true;
}
