#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsWidget>

class BootstrapVisibilityProperties;
class ContextDisplayLayout;
class DataGeneric;
class ItemGenericExplorer;
class MObject;
class PageLayoutScene;

// Base of the layout designer's graphics items. An item owns its data object (the element's
// screen-independent part for containers and rows) and mirrors one element of the page.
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
    // The item as element XML; empty without a data class.
    virtual QString xmlDump(const char *rootTag = nullptr, bool pretty = true, bool asDocument = false);
    virtual QString usualName(const char *context = nullptr) const;
    virtual const char *dataClassName() const;
    virtual void updateSize();
    // Screen -1 stands for the current screen.
    virtual bool isVisibleOnScreen(int screen);
    virtual BootstrapVisibilityProperties *visibilityProperties();
    virtual void setHiddenOnScreen(int screen, bool hidden);
    virtual QColor frameColor() const;
    virtual QList<ItemGeneric *> children() const;
    virtual double defaultHeight() const;
    virtual void layoutChildren();
    virtual void updateLayoutUpwards();
    virtual void updateItemHeight();
    virtual ItemGeneric *parentGeneric() const;
    virtual void setWidth(double width);
    virtual void paintFrame(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);

    using QGraphicsItem::data;
    using QGraphicsItem::setData;
    MObject *data() const { return mData; }
    // Takes ownership; the previous object is deleted.
    void setData(MObject *data);

    QSizeF size() const { return mSize; }
    double width() const { return mSize.width(); }
    double height() const { return mSize.height(); }
    QRectF localRect() const { return QRectF(QPointF(0, 0), mSize); }

    PageLayoutScene *pageLayoutScene() const;
    ContextDisplayLayout *displayContext() const;
    bool isExplodedView() const;
    int screenOrCurrent(int screen) const;
    bool isVisibleOnScreenWithParents(int screen);
    // Makes the item the graphics and object child of the parent.
    void setParentGeneric(ItemGeneric *parent);
    bool isInBlocContainer() const;
    bool isInsideBlocContainer() const;
    bool isInsideSubPage() const;
    bool decorationsShown();
    QString elementId() const;

    // A measurement line across the rectangle, with end ticks and the text beside it.
    static void drawDimensionLine(QPainter *painter, const QRectF &rect, Qt::Orientation orientation,
                                  const QString &text, const QColor &color);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    virtual void refreshChildsComponents();
    virtual void setHeight(qreal height);

signals:
    void hidden();

private:
    QSizeF mSize;
    MObject *mData = nullptr;
};
