/*
 * Gives the page items their common geometry, layout, visibility and frame drawing. Widths travel
 * down the tree through setWidth and layoutChildren; heights travel up through updateItemHeight
 * and updateLayoutUpwards until a stacked item's height stays the same or the root is reached.
 * Wherever a screen is passed, -1 stands for the current one, which is found through the scene's
 * display context, so an item outside a scene has none. Layout works on the children displayed on
 * that screen, not on the full list. The item owns its data object.
 */
#include "ItemGeneric.h"

#include "ContextDisplayLayout.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemContainer.h"
#include "ItemRowCommon.h"
#include "ItemRowJump.h"
#include "PageLayoutEditor.h"
#include "PageLayoutScene.h"
#include "ResizerBlocPartitionerIndicator.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/DataRowCommon_nr.h"
#include "src/Elements/ItemGenericExplorer.h"

#include <QPainter>

// The width stays -1 until a parent hands one down.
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

QString ItemGeneric::xmlDump(const char *rootTag, bool pretty, bool asDocument, bool *ok)
{
    // An item without a data class name returns an empty text with ok still true: there is nothing
    // to write, which does not count as a failure.
    if (ok)
        *ok = true;
    const char *className = dataClassName();
    if (!className)
        return QString();
    const QString tag = rootTag ? QString::fromLatin1(rootTag) : QStringLiteral("dump");
    QString text;
    {
        // The writer lives in an inner scope, so it is finished with the text before the text is
        // returned.
        ItemGenericExplorer explorer;
        explorer.openString(&text);
        explorer.setPretty(pretty);
        if (asDocument)
            explorer.startDocument(tag, QString::fromLatin1(className));
        else
            explorer.openTag(tag, QString::fromLatin1(className));
        explore(&explorer);
        explorer.closeTag(tag);
        // A failed flush gives an empty string instead of a partly written document.
        if (!explorer.flush()) {
            if (ok)
                *ok = false;
            return QString();
        }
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

// An item without a visibility record is shown on all screens.
bool ItemGeneric::isVisibleOnScreen(int screen)
{
    const BootstrapVisibilityProperties *record = visibilityProperties();
    return !record || record->isVisibleOnScreen(screenOrCurrent(screen));
}

void ItemGeneric::renewIds()
{
    // Data of another kind, or none at all, makes the cast null and the call does nothing.
    if (auto *part = qobject_cast<DataGeneric_nr *>(mData))
        part->renewId();
}

BootstrapVisibilityProperties *ItemGeneric::visibilityProperties()
{
    return nullptr;
}

// Changes one of four flags by reading all, replacing one and writing all back. With screen 1
// hidden, hiding screen 3 writes false, true, false, true. A screen outside 0 to 3, including -1,
// is ignored.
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
    // A hidden child drops out of childrenOnScreen, so the parent has to stack the others anew.
    if (ItemGeneric *parent = parentGeneric())
        parent->updateItemHeight();
}

bool ItemGeneric::decorationsShown()
{
    return !isInsideSubPage() && isExplodedView() && isVisibleOnScreenWithParents(-1)
        && (flags() & QGraphicsItem::ItemIsSelectable);
}

double ItemGeneric::highlightPenWidth() const
{
    return 2.0;
}

double ItemGeneric::selectionPenWidth() const
{
    return 3.0;
}

Qt::PenStyle ItemGeneric::framePenStyle() const
{
    return Qt::SolidLine;
}

QColor ItemGeneric::frameColor() const
{
    return QColor();
}

double ItemGeneric::margin(int) const
{
    if (isNested())
        return 0;
    return isExplodedView() ? 10 : 0;
}

double ItemGeneric::spacing(int) const
{
    return isExplodedView() ? 15 : 0;
}

Qt::Orientation ItemGeneric::orientation() const
{
    return Qt::Horizontal;
}

QList<ItemGeneric *> ItemGeneric::children() const
{
    return {};
}

// Computes a child's place from the sizes of the displayed children before it. Stacked vertically
// with a top margin of 8, a spacing of 10 and heights of 40 and 60, index 2 starts at y = 8 + 40 +
// 10 + 60 + 10 = 128. The index counts displayed children, and one out of range gives an empty
// rectangle.
QRectF ItemGeneric::childRect(int index)
{
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    if (index < 0 || index >= shown.size())
        return QRectF();
    const bool vertical = orientation() == Qt::Vertical;
    const double gap = spacing(vertical ? 2 : 1);
    double position = margin(vertical ? 0 : 3);
    for (int i = 0; i < index; ++i)
        position += (vertical ? shown.at(i)->height() : shown.at(i)->width()) + gap;
    const QPointF topLeft = vertical ? QPointF(margin(3), position) : QPointF(position, margin(0));
    return QRectF(topLeft, shown.at(index)->size());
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

// Has no height of its own to work out, so it just passes the request on to the parent. Items that
// stack children override this.
void ItemGeneric::updateItemHeight()
{
    updateLayoutUpwards();
}

void ItemGeneric::updateAllHeights()
{
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    // Children come first, since the item's own height is built from theirs.
    for (ItemGeneric *child : shown)
        child->updateAllHeights();
    updateItemHeight();
}

bool ItemGeneric::insertChild(ItemGeneric *)
{
    return false;
}

ItemGeneric *ItemGeneric::parentGeneric() const
{
    return qobject_cast<ItemGeneric *>(parentObject());
}

bool ItemGeneric::removeChild(ItemGeneric *)
{
    return false;
}

// The size is kept in mSize, apart from the QGraphicsWidget geometry, and is changed through
// setWidth, setHeight and updateSize.
QSizeF ItemGeneric::size() const
{
    return mSize;
}

void ItemGeneric::setWidth(double width)
{
    // Must come before the size changes, because boundingRect depends on it and the scene would
    // otherwise keep an outdated index.
    prepareGeometryChange();
    mSize.setWidth(width);
}

double ItemGeneric::width() const
{
    return mSize.width();
}

double ItemGeneric::height() const
{
    return mSize.height();
}

void ItemGeneric::paintFrame(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const PageLayoutScene *layoutScene = pageLayoutScene();
    if (!layoutScene || !layoutScene->hasPageRect())
        return;
    painter->save();
    QRectF frame = localRect();
    // Components get no faint frame, just the one for selection or highlight further down.
    if (!qobject_cast<ItemComponent *>(this) && decorationsShown()) {
        QColor color = frameColor();
        // The two factors multiply: an opaque colour ends at 0.3 outside a bloc container and at
        // 0.4 * 0.3 = 0.12 inside one.
        if (isInsideBlocContainer())
            color.setAlphaF(0.4);
        color.setAlphaF(color.alphaF() * 0.3);
        // Pen width 0 is cosmetic in Qt: one pixel wide at any zoom.
        painter->setPen(QPen(QBrush(color), 0, framePenStyle()));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
    }
    // A column boundary being dragged shows its own overlay over the selection.
    const ResizerBlocPartitionerIndicator *partitioner = layoutScene->partitioner();
    const bool columnDrag = partitioner && partitioner->isActive();
    if (!columnDrag && (isSelected() || mHighlighted)) {
        const double penWidth = isSelected() ? selectionPenWidth() : highlightPenWidth();
        // Outside exploded view there is no added room around the item, so the frame moves one
        // pixel outwards to cover less of the content.
        if (!isExplodedView())
            frame.adjust(-1, -1, 1, 1);
        painter->setPen(QPen(QBrush(frameColor()), penWidth, framePenStyle()));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
    }
    painter->restore();
}

void ItemGeneric::refreshChildsComponents()
{
}

void ItemGeneric::setHeight(qreal height)
{
    // An unchanged height returns early, so the scene does not update its index for nothing.
    if (height == mSize.height())
        return;
    prepareGeometryChange();
    mSize.setHeight(height);
}

void ItemGeneric::ensureVisible()
{
    PageLayoutScene *scene = pageLayoutScene();
    if (PageLayoutEditor *editor = scene ? scene->layoutEditor() : nullptr) {
        editor->ensureItemVisible(this);
        return;
    }
    QGraphicsItem::ensureVisible(QRectF(), 50, 50);
}

// Takes ownership of the new object and deletes the old one, so pointers into the old data become
// invalid. Passing the current object again must do nothing, or it would be deleted while still in
// use.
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

PageLayoutEditor *ItemGeneric::layoutEditor() const
{
    const PageLayoutScene *layoutScene = pageLayoutScene();
    return layoutScene ? layoutScene->layoutEditor() : nullptr;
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

// With the context on screen 1, -1 gives 1 and 2 stays 2. Without a context -1 is returned
// unchanged, so callers must cope with it.
int ItemGeneric::screenOrCurrent(int screen) const
{
    if (screen != -1)
        return screen;
    const ContextDisplayLayout *context = displayContext();
    return context ? context->screen() : screen;
}

QList<ItemGeneric *> ItemGeneric::childrenOnScreen(int screen)
{
    // Resolved once, so that the children are all tested against the same screen.
    const int wanted = screenOrCurrent(screen);
    QList<ItemGeneric *> shown;
    const QList<ItemGeneric *> all = children();
    for (ItemGeneric *child : all) {
        if (child->isVisibleOnScreen(wanted))
            shown << child;
    }
    return shown;
}

// One hidden ancestor is enough to hide the item.
bool ItemGeneric::isVisibleOnScreenWithParents(int screen)
{
    const int wanted = screenOrCurrent(screen);
    for (ItemGeneric *item = this; item; item = item->parentGeneric()) {
        if (!item->isVisibleOnScreen(wanted))
            return false;
    }
    return true;
}

bool ItemGeneric::isSelectableNow()
{
    return isVisibleOnScreenWithParents(-1) && (flags() & QGraphicsItem::ItemIsSelectable);
}

void ItemGeneric::applyScreenVisibility()
{
    const int screen = screenOrCurrent(-1);
    const QList<ItemGeneric *> all = children();
    for (ItemGeneric *child : all) {
        // isVisible is also false when an ancestor is hidden, so the hidden signal marks a real
        // change from seen to unseen.
        const bool wasVisible = child->isVisible();
        const bool shown = child->isVisibleOnScreen(screen);
        child->setVisible(shown);
        if (wasVisible && !shown)
            emit child->hidden();
    }
}

bool ItemGeneric::isHiddenOnPublishedScreen()
{
    const BootstrapVisibilityProperties *record = visibilityProperties();
    if (!record)
        return false;
    const ScreenProperties *screens = ScreenProperties::ofProject(Project::instance());
    if (!screens)
        return false;
    const QList<int> published = screens->publishedScreens();
    // Being hidden on a single published screen is enough, even when the others show the item.
    for (int screen : published) {
        if (record->isHidden(screen))
            return true;
    }
    return false;
}

// A cascading value of -1 means none is set. The cast of the item decides which data class to
// read, as rows and containers keep the value in different ones.
bool ItemGeneric::hasCascading() const
{
    if (qobject_cast<const ItemRowCommon *>(this)) {
        const auto *part = qobject_cast<const DataRowCommon_nr *>(mData);
        return part && part->bootstrapProperties().cascading() != -1;
    }
    if (qobject_cast<const ItemContainer *>(this)) {
        const auto *part = qobject_cast<const DataContainer_nr *>(mData);
        return part && part->bootstrapProperties().cascading() != -1;
    }
    return false;
}

// Searches displayed children at any depth. The item itself is not its own descendant, and a match
// below a hidden child is not found.
bool ItemGeneric::containsDescendant(ItemGeneric *item)
{
    if (!item)
        return false;
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    for (ItemGeneric *child : shown) {
        if (child == item || child->containsDescendant(item))
            return true;
    }
    return false;
}

int ItemGeneric::indexOfChild(ItemGeneric *item) const
{
    return children().indexOf(item);
}

// Counts displayed children, unlike indexOfChild. With A hidden and B and C shown, C is at 1 here
// and at 2 there.
int ItemGeneric::indexOfVisibleChild(ItemGeneric *item)
{
    if (!item)
        return -1;
    return childrenOnScreen(-1).indexOf(item);
}

// Counts the containers above the item, not the item itself: a container in a bloc of a top-level
// container has depth 1.
int ItemGeneric::containerDepth() const
{
    int depth = 0;
    for (ItemGeneric *item = parentGeneric(); item; item = item->parentGeneric()) {
        if (qobject_cast<ItemContainer *>(item))
            ++depth;
    }
    return depth;
}

// Sets the graphics parent and the QObject parent together, so that the two trees stay the same.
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
        // Compared by class name, which also matches subclasses. Renaming that class means
        // changing this string, since the compiler does not check it.
        if (item->inherits("ItemCompSubPage"))
            return true;
    }
    return false;
}

bool ItemGeneric::isNested() const
{
    return isInsideBlocContainer() || isInsideSubPage();
}

void ItemGeneric::setHighlighted(bool highlighted)
{
    mHighlighted = highlighted;
    updateZValue();
    update();
    if (QGraphicsScene *graphicsScene = scene())
        graphicsScene->update();
}

// The kind of item overrides its state: a selected jump gets 200, not 100, and a spacer gets 500
// in any state. For other items selection is tested before highlight, so one that is both gets
// 100.
void ItemGeneric::updateZValue()
{
    double z = 0;
    if (isSelected())
        z = 100;
    else if (mHighlighted)
        z = 200;
    if (inherits("ItemCompSpacer"))
        z = 500;
    else if (qobject_cast<ItemRowJump *>(this))
        z = 200;
    if (z == zValue())
        return;
    prepareGeometryChange();
    setZValue(z);
    update();
    if (QGraphicsScene *graphicsScene = scene())
        graphicsScene->update();
}

QString ItemGeneric::elementId() const
{
    // A bloc container answers with the id of the container it holds, or an empty string when it
    // holds none.
    if (auto *bloc = qobject_cast<const ItemBlocContainer *>(this))
        return bloc->container() ? bloc->container()->elementId() : QString();
    if (auto *component = qobject_cast<const ItemComponent *>(this))
        return component->dataComponent() ? component->dataComponent()->elementId() : QString();
    if (auto *part = qobject_cast<DataGeneric_nr *>(mData))
        return part->elementId();
    return QString();
}

QString ItemGeneric::dataClassNameString() const
{
    if (qobject_cast<const ItemComponent *>(this))
        return QStringLiteral("DataComponent");
    return QString::fromLatin1(dataClassName());
}

QString ItemGeneric::itemClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

// The longer prefixes go first: removing Data before DataComp would turn DataCompImage into
// CompImage. ItemCompSpacer becomes Spacer, and DataRow becomes Row.
QString ItemGeneric::classKey(const QString &className)
{
    QString key = className;
    key.remove(QStringLiteral("DataComp"));
    key.remove(QStringLiteral("Data"));
    key.remove(QStringLiteral("ItemComp"));
    key.remove(QStringLiteral("Item"));
    return key;
}

// ItemCompSpacer gives :/Components/toolbar/icon_items/Spacer.png.
QString ItemGeneric::toolbarIconPath(const QString &className)
{
    return QStringLiteral(":/Components/toolbar/icon_items/") + classKey(className) + QStringLiteral(".png");
}

QRectF ItemGeneric::boundingRect() const
{
    // Doubling 20 gives 40, which leaves 20 pixels free on each side: an item of 100 by 50 returns
    // (-20, -20, 140, 90). The frames of paintFrame reach past the item and need this room to be
    // repainted fully.
    const QSize grow = scaleSize(2.0, QSize(20, 20));
    return QRectF(-20, -20, width() + grow.width(), height() + grow.height());
}

// Used for hit tests and much tighter than boundingRect: the item plus 3 pixels at the right and
// bottom, so clicks in the outer room do not hit it.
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

// Places the displayed children and derives the height from them. With margins of 8, a spacing of
// 10 and heights of 40 and 60 the sum is 8 + 40 + 10 + 60 + 8 = 126. The result is cut to whole
// pixels and is at least twice the default height. Returns false when the height stays the same.
bool ItemGeneric::stackChildrenVertically()
{
    if (orientation() != Qt::Vertical)
        return true;
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    double y = margin(0);
    for (int i = 0; i < shown.size(); ++i) {
        ItemGeneric *child = shown.at(i);
        child->setPos(childRect(i).topLeft());
        y += child->height();
        y += i + 1 < shown.size() ? spacing(2) : margin(2);
    }
    const double newHeight = int(qMax(y, 2 * defaultHeight()));
    // This ends the upward pass: ancestors are not asked to stack again for an unchanged height.
    if (newHeight == height())
        return false;
    setHeight(newHeight);
    updateLayoutUpwards();
    return true;
}

void ItemGeneric::layoutChildrenVertically()
{
    // Comes before the orientation test, so the visibility of the children is brought up to date
    // for horizontal items too.
    applyScreenVisibility();
    if (orientation() != Qt::Vertical)
        return;
    // Left and right margins come off: a width of 300 with margins of 8 leaves 284 for each child.
    // Heights are not settled here, so callers follow up with updateItemHeight.
    const double childWidth = width() - margin(3) - margin(1);
    const QList<ItemGeneric *> shown = childrenOnScreen(-1);
    for (ItemGeneric *child : shown) {
        child->setWidth(childWidth);
        child->layoutChildren();
    }
}

// Each side is rounded on its own, halves upwards for positive sizes: 5 by 3 scaled by 1.5 gives 8
// by 5.
QSize scaleSize(double factor, const QSize &size)
{
    return QSize(qRound(size.width() * factor), qRound(size.height() * factor));
}
