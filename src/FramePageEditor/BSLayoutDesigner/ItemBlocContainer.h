#pragma once

#include "src/sitelune_global.h"

#include "ItemBloc.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"

class ItemContainer;

// A bloc that holds one more container item.
class SITELUNE_EXPORT ItemBlocContainer : public ItemBloc
{
    Q_OBJECT
public:
    explicit ItemBlocContainer(QGraphicsItem *parent = nullptr);

    void loadBootstrapFromData(DataGeneric *data) override;
    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    QColor frameColor() const override;
    QList<ItemGeneric *> children() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateItemHeight() override;
    void setWidth(double width) override;
    void refreshChildsComponents() override;
    BlocBootstrapProperties *blocProperties() override { return &mBlocProperties; }

    ItemContainer *container() const { return mContainer; }
    // Deletes the current inner container and takes this one.
    void setContainer(ItemContainer *container);

private:
    BlocBootstrapProperties mBlocProperties;
    ItemContainer *mContainer = nullptr;
};
