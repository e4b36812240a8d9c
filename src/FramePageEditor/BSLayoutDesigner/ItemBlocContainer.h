#pragma once

#include "src/sitelune_global.h"

#include "ItemBloc.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"

class ItemContainer;

// A bloc that holds one more container item; towards its row it is a bloc, and it forwards
// layout to its inner container.
class SITELUNE_EXPORT ItemBlocContainer : public ItemBloc
{
    Q_OBJECT
public:
    explicit ItemBlocContainer(QGraphicsItem *parent = nullptr);

    void loadBootstrapFromData(DataGeneric *data) override;
    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    void renewIds() override;
    QColor frameColor() const override;
    QList<ItemGeneric *> children() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateItemHeight() override;
    void setWidth(double width) override;
    BlocBootstrapProperties *blocProperties() override { return &mBlocProperties; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    ItemContainer *container() const { return mContainer; }
    // Deletes the current inner container and takes this one.
    void setContainer(ItemContainer *container);
    // Gives the inner container up, without parent, so that it outlives this bloc.
    ItemContainer *takeContainer();
    int blocCount() const;

public slots:
    void refreshChildsComponents() override;
    void onBackgroundChanged();

signals:
    void backgroundChanged();

private:
    ItemContainer *mContainer = nullptr;
    BlocBootstrapProperties mBlocProperties;
};
