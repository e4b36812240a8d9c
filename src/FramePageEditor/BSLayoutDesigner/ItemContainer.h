#pragma once

#include "src/sitelune_global.h"

#include "ItemGeneric.h"

class DataContainer_nr;
class ItemRowCommon;

// A container of the page: a clone of its element's screen-independent part and its rows.
class SITELUNE_EXPORT ItemContainer : public ItemGeneric
{
    Q_OBJECT
public:
    explicit ItemContainer(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    BootstrapVisibilityProperties *visibilityProperties() override;
    QColor frameColor() const override;
    QList<ItemGeneric *> children() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateItemHeight() override;
    void refreshChildsComponents() override;

    DataContainer_nr *containerData() const;
    QList<ItemRowCommon *> rows() const { return mRows; }
    // Makes the row a child and appends it.
    void appendRow(ItemRowCommon *row);

private:
    QList<ItemRowCommon *> mRows;
};
