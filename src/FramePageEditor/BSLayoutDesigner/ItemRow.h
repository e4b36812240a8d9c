#pragma once

#include "src/sitelune_global.h"

#include "ItemRowCommon.h"

class DataRow_nr;
class ItemComponent;
class ItemRowElement;

// A row of blocs and row breaks.
class SITELUNE_EXPORT ItemRow : public ItemRowCommon
{
    Q_OBJECT
public:
    explicit ItemRow(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    QList<ItemGeneric *> children() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateItemHeight() override;
    void refreshChildsComponents() override;

    DataRow_nr *rowData() const;
    QList<ItemRowElement *> elements() const { return mElements; }
    // Makes the element a child and appends it.
    void appendElement(ItemRowElement *element);

private:
    void writeComponent(ItemGenericExplorer *explorer, ItemComponent *component);
    void writeElementObject(ItemGenericExplorer *explorer, ItemRowElement *element, const QString &className);

    QList<ItemRowElement *> mElements;
};
