#pragma once

#include "src/sitelune_global.h"

#include "ItemRowCommon.h"

class DataRowSpacer_nr;

// The item of a spacer row: an empty row of the spacer's height on the current screen.
class SITELUNE_EXPORT ItemRowSpacer : public ItemRowCommon
{
    Q_OBJECT
public:
    explicit ItemRowSpacer(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    void updateItemHeight() override;
    void refreshChildsComponents() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    DataRowSpacer_nr *spacerData() const;
};
