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
    void setXml(const QString &xml)
    {
        mXml = xml;
        mWritten = true;
    }
    // The item's text from an item that could not be written: empty for a new row, else the
    // text it had. Saving the tree would lose the item or its change.
    void setXmlUnwritten() { mWritten = false; }
    bool isWritten() const { return mWritten; }
    ItemData *data() const { return mData; }
    ItemViewport *view() const;

    // A new properties pane for the row's item, owned by the caller; null when the text does not
    // load.
    ItemPropertiesWidget *newPropertiesWidget() const;

private:
    QString mXml;
    ItemData *mData = nullptr;
    bool mWritten = true;
};
