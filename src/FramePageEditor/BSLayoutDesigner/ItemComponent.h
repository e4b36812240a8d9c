#pragma once

#include "src/sitelune_global.h"

#include "ItemBloc.h"

#include <QCache>
#include <QPixmap>
#include <QTimer>

class DataComponent;
class DataGeneric;
class DroppingManager;
class InspectorComponent;
class LocalizedData;
class QGraphicsSceneDragDropEvent;

// The item of one page component; it owns the component's data. Each component kind derives
// its own item from it and overrides the operations below by position. An empty component
// shows a placeholder with the kind's toolbar icon and name.
class SITELUNE_EXPORT ItemComponent : public ItemBloc
{
    Q_OBJECT
public:
    // What a component refreshes itself for (bits).
    enum RefreshReason { PageBuilt = 1, LanguageChanged = 2, ScreenChanged = 4, StylesReloaded = 8 };
    Q_DECLARE_FLAGS(RefreshReasons, RefreshReason)

    explicit ItemComponent(QGraphicsItem *parent = nullptr);
    ~ItemComponent() override;

    void loadBootstrapFromData(DataGeneric *data) override;
    // The component's data as XML; empty with false in ok when it has none or it could not
    // be written.
    QString xmlDump(const char *rootTag = nullptr, bool pretty = true, bool asDocument = false,
                    bool *ok = nullptr) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    bool isVisibleOnScreen(int screen) override;
    QColor frameColor() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    bool insertChild(ItemGeneric *item) override;
    void paintFrame(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    BlocBootstrapProperties *blocProperties() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // True when the item shows the empty placeholder at its default height.
    virtual bool needsPlaceholder() const;
    virtual bool hasLanguageData() const;
    // An anchor dragged over the component: a band along its top edge.
    virtual bool acceptDrop(DroppingManager *manager, DataGeneric *dragged, QGraphicsSceneDragDropEvent *event);
    // Called before the item's data is written into the page file.
    virtual void prepareForSave();
    virtual void paintContent(QPainter *painter, const QString &text);
    virtual RefreshReasons refreshReasons() const;
    virtual void onReturnPressed();
    // A new default data object of the component kind.
    virtual DataComponent *newData() const = 0;
    // A new inspector of the component kind, without parent; null by default.
    virtual InspectorComponent *newInspector() const;
    // A pasted or duplicated component gets new identifiers.
    virtual void copyComponent();
    virtual void refreshFor(RefreshReasons reason);
    virtual void onClicked();
    virtual void onDoubleClicked();
    virtual int doubleClickDelay() const;
    virtual void refreshContent();

    DataComponent *dataComponent() const { return mDataComponent; }
    // The data as the component class T; null for data of another class.
    template<typename T>
    T *dataAs() const
    {
        return qobject_cast<T *>(dataComponent());
    }
    // Takes ownership; the previous object is deleted.
    void setDataComponent(DataComponent *data);
    // The item rectangle less the component's margins on the current screen.
    QRectF contentRect() const;
    // The language the component is shown in: the scene's, or the owner page's forced one.
    QString lang() const;
    LocalizedData *langData(bool create) const;
    bool isLangDataEmpty() const;
    void activateAnchor();
    // The component's data references an entity of that class (and that key when given).
    bool usesEntity(const QString &className, const QString &key) const;
    void handleDoubleClick();
    // The component inspector shown in the window of the scene's view, null when none.
    InspectorComponent *inspectorComponent() const;
    void paintPlaceholder(QPainter *painter, const QRectF &rect, bool highlighted, const QString &text);

    // Where the placeholder puts its icon and its name, elided to fit beside the icon.
    struct PlaceholderLayout {
        QRectF iconBox;
        QRectF textBox;
        QString text;
    };
    static PlaceholderLayout placeholderLayout(const QRectF &rect, const QString &text, const QSize &iconSize,
                                               const QFont &font);
    // A grey outline crossed by a red diagonal: the margins leave no room.
    void paintInvalidContent(QPainter *painter, const QRectF &rect);

public slots:
    void updatePainting();
    // Refreshes the content, the size and the layout above.
    void refreshComponent();
    void delayed_updatePainting();
    void doubleClickdelayed();

signals:
    void backgroundChanged();

private:
    QPixmap componentIcon();

    DataComponent *mDataComponent = nullptr;
    QPixmap mAnchorIcon;
    QTimer mRepaintTimer;

    static QCache<QString, QPixmap> sComponentIconCache;
    static QColor sPlaceholderTop;
    static QColor sPlaceholderBottom;
    static QColor sHighlightTop;
    static QColor sHighlightBottom;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ItemComponent::RefreshReasons)
