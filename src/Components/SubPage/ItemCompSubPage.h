#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"

#include <QPointer>
#include <QStringList>

class DataCompSubPage;
class ItemGeneric;
class Page;

// The layout-designer item of the sub-page component: the first container of the included
// page, shown inside the bloc and not selectable. Pages that include each other are cut
// where a page would come a second time on the include chain, which stays a placeholder.
class SITELUNE_EXPORT ItemCompSubPage : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompSubPage(QGraphicsItem *parent = nullptr);
    ~ItemCompSubPage() override;

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    QColor frameColor() const override;
    QList<ItemGeneric *> children() const override;
    void layoutChildren() override;
    void updateItemHeight() override;
    void setWidth(double width) override;
    bool needsPlaceholder() const override;
    void refreshContent() override;
    void paintContent(QPainter *painter, const QString &text) override;
    void onDoubleClicked() override;

    // Embeds the included page; false, and a placeholder, when it is the page being edited,
    // already on the include chain, unreadable or without container.
    bool loadSubPage(DataCompSubPage *data);
    ItemContainer *embeddedContainer() const { return mContainer; }
    // The keys of the sub pages being embedded right now, outermost first.
    static QStringList includeChain();

public slots:
    void onDelayedRefresh();
    void doubleClick();
    void editSubPage();

private:
    void clearSubPage();

    QPointer<ItemGeneric> mLayout;
    QPointer<ItemContainer> mContainer;
    QPointer<Page> mPage;
};
