#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsWidget>

class BootstrapVisibilityProperties;
class ContextDisplayLayout;
class DataGeneric;
class ItemGenericExplorer;
class MObject;
class PageLayoutEditor;
class PageLayoutScene;

// Base of the layout designer's graphics items. An item owns its data object (the element's
// screen-independent part for containers and rows) and mirrors one element of the page.
// The order of the virtual operations below is the contract that every item kind, the
// component items of the other subsystems included, overrides by position.
class SITELUNE_EXPORT ItemGeneric : public QGraphicsWidget
{
    Q_OBJECT
public:
    explicit ItemGeneric(QGraphicsItem *parent = nullptr);
    ~ItemGeneric() override;

    // Copies the per-screen settings the item keeps itself from the element.
    virtual void loadBootstrapFromData(DataGeneric *data);
    // Writes the item's part of the page file.
    virtual void explore(ItemGenericExplorer *explorer);
    // The item as element XML; empty without a data class, and empty with false in ok when a
    // piece could not be written.
    virtual QString xmlDump(const char *rootTag = nullptr, bool pretty = true, bool asDocument = false,
                            bool *ok = nullptr);
    virtual QString usualName(const char *context = nullptr) const;
    virtual const char *dataClassName() const;
    virtual void updateSize();
    // Screen -1 stands for the current screen.
    virtual bool isVisibleOnScreen(int screen);
    virtual void renewIds();
    virtual BootstrapVisibilityProperties *visibilityProperties();
    virtual void setHiddenOnScreen(int screen, bool hidden);
    // Thin frames show only in exploded view, on selectable items shown with their parents.
    virtual bool decorationsShown();
    virtual double highlightPenWidth() const;
    virtual double selectionPenWidth() const;
    virtual Qt::PenStyle framePenStyle() const;
    virtual QColor frameColor() const;
    // Side 0 top, 1 right, 2 bottom, 3 left.
    virtual double margin(int side) const;
    // Orientation 1 horizontal, 2 vertical.
    virtual double spacing(int orientation) const;
    virtual Qt::Orientation orientation() const;
    virtual QList<ItemGeneric *> children() const;
    // Where the index-th child shown on the current screen goes; null outside them.
    virtual QRectF childRect(int index);
    virtual double defaultHeight() const;
    virtual void layoutChildren();
    virtual void updateLayoutUpwards();
    virtual void updateItemHeight();
    // The subtree's heights, bottom-up.
    virtual void updateAllHeights();
    virtual bool insertChild(ItemGeneric *item);
    virtual ItemGeneric *parentGeneric() const;
    virtual bool removeChild(ItemGeneric *item);
    virtual QSizeF size() const;
    virtual void setWidth(double width);
    virtual double width() const;
    virtual double height() const;
    virtual void paintFrame(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);

public slots:
    virtual void refreshChildsComponents();
    virtual void setHeight(qreal height);
    // Scrolls the view so that the item shows with 50 px around it.
    void ensureVisible();

signals:
    void hidden();

public:
    using QGraphicsItem::data;
    using QGraphicsItem::setData;
    MObject *data() const { return mData; }
    // Takes ownership; the previous object is deleted.
    void setData(MObject *data);

    QRectF localRect() const { return QRectF(QPointF(0, 0), mSize); }

    PageLayoutScene *pageLayoutScene() const;
    // The view of the item's scene, for what the item tells the user; null outside a scene.
    PageLayoutEditor *layoutEditor() const;
    ContextDisplayLayout *displayContext() const;
    bool isExplodedView() const;
    // The screen unchanged, or for -1 the scene's current screen when the item is in one.
    int screenOrCurrent(int screen) const;
    QList<ItemGeneric *> childrenOnScreen(int screen);
    bool isVisibleOnScreenWithParents(int screen);
    bool isSelectableNow();
    // Shows the children of the current screen and hides the others; a child that goes
    // from shown to hidden emits hidden().
    void applyScreenVisibility();
    bool isHiddenOnPublishedScreen();
    bool hasCascading() const;
    // Among the children shown on the current screen, at any depth.
    bool containsDescendant(ItemGeneric *item);
    int indexOfChild(ItemGeneric *item) const;
    int indexOfVisibleChild(ItemGeneric *item);
    // The number of containers above the item.
    int containerDepth() const;
    // Makes the item the graphics and object child of the parent.
    void setParentGeneric(ItemGeneric *parent);
    bool isInBlocContainer() const;
    bool isInsideBlocContainer() const;
    bool isInsideSubPage() const;
    bool isNested() const;
    bool isHighlighted() const { return mHighlighted; }
    void setHighlighted(bool highlighted);
    bool isSearchMarked() const { return mSearchMarked; }
    void setSearchMarked(bool marked) { mSearchMarked = marked; }
    // Selected items above the others, highlighted ones above those; spacers and jumps fixed.
    void updateZValue();
    QString elementId() const;
    QString dataClassNameString() const;
    QString itemClassName() const;

    // The class name without "DataComp", "Data", "ItemComp" and "Item".
    static QString classKey(const QString &className);
    static QString toolbarIconPath(const QString &className);

    // The vertical stack of containers: children one under the other between the margins.
    bool stackChildrenVertically();
    void layoutChildrenVertically();


    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSizeF mSize;
    MObject *mData = nullptr;
    bool mHighlighted = false;
    bool mSearchMarked = false;
};

// Both dimensions times the factor, rounded halves upward.
SITELUNE_EXPORT QSize scaleSize(double factor, const QSize &size);
