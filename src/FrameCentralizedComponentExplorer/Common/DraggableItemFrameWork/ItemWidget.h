#pragma once

#include "src/sitelune_global.h"

#include "ItemWidgetTemplate.h"

class ItemData;
class ItemPropertiesWidget;
class ItemViewport;

// One row of an item-tree view. It keeps its item as single-item XML text and a private copy
// loaded from it for painting.
class SITELUNE_EXPORT ItemWidget : public ItemWidgetTemplate<ItemWidget>
{
    Q_OBJECT
public:
    explicit ItemWidget(ItemViewport *view);
    ~ItemWidget() override;

    // Reloads the data copy from the XML text and repaints.
    void syncWithData() override;
    void paintData(QPainter *painter) override;

    QString xml() const { return mXml; }
    void setXml(const QString &xml) { mXml = xml; }
    ItemData *data() const { return mData; }
    ItemViewport *view() const;

    // A new properties pane for the row's item, owned by the caller; null when the text does not
    // load.
    ItemPropertiesWidget *newPropertiesWidget() const;

private:
    QString mXml;
    ItemData *mData = nullptr;
};
