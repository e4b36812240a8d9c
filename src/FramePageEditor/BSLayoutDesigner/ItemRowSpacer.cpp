/*
 * The row's height comes from its spacer data for the current screen. Refreshing the children
 * comes down to that same height update, a change of height is passed on to the parents, and
 * painting writes the height reached beside a vertical arrow.
 */
#include "ItemRowSpacer.h"

#include "src/Components/Spacer/ItemCompSpacer.h"
#include "src/Elements/DataRowSpacer_nr.h"
#include "src/Elements/ItemGenericExplorer.h"

#include <QGraphicsScene>
#include <QPainter>

ItemRowSpacer::ItemRowSpacer(QGraphicsItem *parent)
    : ItemRowCommon(parent)
{
}

void ItemRowSpacer::explore(ItemGenericExplorer *explorer)
{
    explorer->openTagNoClass(QStringLiteral("data_nr"));
    explorer->writeDataObject(spacerData());
    explorer->closeTag(QStringLiteral("data_nr"));
}

QString ItemRowSpacer::usualName(const char *context) const
{
    return context ? QString::fromUtf8(context) : QStringLiteral("Spacer V");
}

const char *ItemRowSpacer::dataClassName() const
{
    return "DataRowSpacer";
}

void ItemRowSpacer::updateItemHeight()
{
    const DataRowSpacer_nr *part = spacerData();
    if (!part)
        return;
    double wanted = part->screenValue(screenOrCurrent(-1));
    // The exploded view keeps a row at least 10 high: a value of 4 gives 10 there and 4 in the
    // other views.
    if (isExplodedView() && wanted < 10)
        wanted = 10;
    // An unchanged height stops here, so a refresh does not start the upward layout for nothing.
    if (wanted == height())
        return;
    setHeight(wanted);
    updateLayoutUpwards();
}

void ItemRowSpacer::refreshChildsComponents()
{
    updateItemHeight();
}

void ItemRowSpacer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (scene() && !scene()->sceneRect().isNull())
        ItemRowCommon::paint(painter, option, widget);
    // A row of 5 or less gets no arrow and no text.
    if (isInsideSubPage() || height() <= 5)
        return;
    const QString text = QString::number(height(), 'g', 6) + QStringLiteral("px");
    ItemCompSpacer::drawSpacerArrow(painter, localRect(), ItemCompSpacer::Vertical, text, Qt::red, false);
}

DataRowSpacer_nr *ItemRowSpacer::spacerData() const
{
    return qobject_cast<DataRowSpacer_nr *>(data());
}
